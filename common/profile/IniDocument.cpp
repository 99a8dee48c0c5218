#include "IniDocument.h"

#include "IniText.h"

namespace ovantis {
namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString FoldCase(QStringView name) { return TrimBlanks(name).toString().toCaseFolded(); }

QString WithoutLineBreaks(QStringView text)
{
    QString result = text.toString();
    for (QChar& c : result)
        if (c == u'\n' || c == u'\r')
            c = u' ';
    return result;
}

// A "[name]" line: its first non-blank character is '['.
std::optional<QStringView> SectionName(QStringView line)
{
    const QStringView trimmed = TrimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    QStringView name = trimmed.mid(1);
    const qsizetype close = name.indexOf(u']');
    if (close >= 0)
        name = name.left(close);
    return TrimBlanks(name);
}

bool IsBlankLine(const QString& line) { return TrimBlanks(line).isEmpty(); }

} // namespace

IniDocument IniDocument::Parse(QByteArrayView bytes)
{
    IniDocument document;
    const QString text = DecodeIniText(bytes);
    std::vector<Line>* lines = &document.preamble_;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        if (const auto name = SectionName(line)) {
            document.sections_.push_back(Section{name->toString(), line.toString(), {}});
            document.AddSectionToIndex(qsizetype(document.sections_.size()) - 1);
            lines = &document.sections_.back().lines;
        } else {
            lines->push_back(Line{line.toString(), line.indexOf(u'=')});
        }
        start = end;
        if (start < size)
            start += (text[start] == u'\r' && start + 1 < size && text[start + 1] == u'\n') ? 2 : 1;
    }
    return document;
}

QByteArray IniDocument::Serialize() const
{
    QString text;
    auto append = [&text](const QString& line) {
        text += line;
        text += u'\n';
    };
    for (const Line& line : preamble_)
        append(line.text);
    for (const Section& section : sections_) {
        append(section.header);
        for (const Line& line : section.lines)
            append(line.text);
    }
    return text.toUtf8();
}

std::optional<QStringView> IniDocument::Value(QStringView section, QStringView key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    const Line* line = FindKey(*found, key);
    if (!line)
        return std::nullopt;
    return TrimBlanks(QStringView(line->text).mid(line->equals + 1));
}

void IniDocument::SetValue(QStringView section, QStringView key, QStringView value)
{
    const QString sectionName = WithoutLineBreaks(TrimBlanks(section));
    const QString keyName = WithoutLineBreaks(TrimBlanks(key));
    const QString newLine = keyName + u'=' + WithoutLineBreaks(value);
    const qsizetype equals = keyName.size();

    Section* target = FindSection(sectionName);
    if (!target) {
        sections_.push_back(Section{sectionName, u'[' + sectionName + u']', {}});
        AddSectionToIndex(qsizetype(sections_.size()) - 1);
        target = &sections_.back();
    }
    if (const Line* existing = FindKey(*target, keyName)) {
        Line& line = target->lines[existing - target->lines.data()];
        line.text = TrimBlanks(QStringView(line.text).left(line.equals)).toString() + u'=' + WithoutLineBreaks(value);
        line.equals = line.text.indexOf(u'=');
        return;
    }
    auto insertAt = target->lines.end();
    while (insertAt != target->lines.begin() && IsBlankLine((insertAt - 1)->text))
        --insertAt;
    target->lines.insert(insertAt, Line{newLine, equals});
}

const IniDocument::Line* IniDocument::FindKey(const Section& section, QStringView key) const
{
    const QStringView wanted = TrimBlanks(key);
    for (const Line& line : section.lines) {
        if (line.equals < 0)
            continue;
        const QStringView name = TrimBlanks(QStringView(line.text).left(line.equals));
        if (name.size() == wanted.size() && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &line;
    }
    return nullptr;
}

IniDocument::Section* IniDocument::FindSection(QStringView name)
{
    const auto found = sectionIndex_.constFind(FoldCase(name));
    return found == sectionIndex_.cend() ? nullptr : &sections_[*found];
}

const IniDocument::Section* IniDocument::FindSection(QStringView name) const
{
    const auto found = sectionIndex_.constFind(FoldCase(name));
    return found == sectionIndex_.cend() ? nullptr : &sections_[*found];
}

void IniDocument::AddSectionToIndex(qsizetype index)
{
    const QString folded = FoldCase(sections_[index].name);
    if (!sectionIndex_.contains(folded))
        sectionIndex_.insert(folded, index);
}

} // namespace ovantis
