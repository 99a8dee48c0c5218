// Any bytes parse; the text written back parses to the same text; a key that is set reads
// back as set.
#include "profile/IniDocument.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>

using namespace ovantis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniDocument document = IniDocument::Parse(bytes);
    document.Value(u"main", u"files");
    document.Value(u"file1", u"path");

    const QByteArray written = document.Serialize();
    if (IniDocument::Parse(written).Serialize() != written)
        std::abort();

    const QString value = QString::fromUtf8(bytes.first(std::min<qsizetype>(64, bytes.size()))).trimmed();
    document.SetValue(u"main", u"files", value);
    const IniDocument reread = IniDocument::Parse(document.Serialize());
    QString expected = value;
    expected.replace(u'\n', u' ').replace(u'\r', u' ');
    const auto stored = reread.Value(u"main", u"files");
    if (!stored || stored->toString() != expected.trimmed())
        std::abort();
    return 0;
}
