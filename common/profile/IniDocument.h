#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace ovantis {

// The text of one profile ("INI") file: sections in square brackets holding key=value
// lines. Section and key names match without regard to case or surrounding blanks; the
// first of several equal sections or keys is the one that counts. Lines that are neither
// (comments, blank lines, text without '=') are kept as they are when the file is written
// back, so a change touches only the line of the key it sets.
class IniDocument {
public:
    // Reads any bytes without failing: a UTF-8 byte order mark is skipped, text that is
    // not valid UTF-8 is read as Windows-1251, and CR LF, LF and lone CR all end a line.
    static IniDocument Parse(QByteArrayView bytes);

    // The text of the file as UTF-8 with LF line ends.
    QByteArray Serialize() const;

    bool IsEmpty() const { return preamble_.empty() && sections_.empty(); }

    // The value of the key with the blanks around it removed; nothing when the section
    // or the key is missing.
    std::optional<QStringView> Value(QStringView section, QStringView key) const;

    // Sets the value of the key: an existing key keeps its line, a new key follows the
    // last line of its section, a new section goes to the end of the file. Line breaks
    // in the names or the value become blanks, so a value can never add lines.
    void SetValue(QStringView section, QStringView key, QStringView value);

private:
    struct Line {
        QString text;
        qsizetype equals = -1; // position of the first '=', -1 for a line that is no key
    };
    struct Section {
        QString name;          // as written between the brackets, trimmed
        QString header;        // the "[name]" line as written
        std::vector<Line> lines;
    };

    const Line* FindKey(const Section& section, QStringView key) const;
    Section* FindSection(QStringView name);
    const Section* FindSection(QStringView name) const;
    void AddSectionToIndex(qsizetype index);

    std::vector<Line> preamble_; // lines before the first section: never looked up
    std::vector<Section> sections_;
    QHash<QString, qsizetype> sectionIndex_; // case-folded name -> first section with it
};

} // namespace ovantis
