/*
 * Wraps iconv for three uses. One conversion fails on any bad input. One turns UTF-8 into CP857
 * and puts "?" for each sequence iconv rejects. Template decoding tries UTF-8, then Windows-1254,
 * then Latin-1. IconvHandle owns the conversion descriptor and closes it when it goes out of
 * scope. convert drives iconv over the whole input and passes each rejected sequence to a callback
 * that either skips it or stops.
 */
#include "text_printing/Iconv.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {

class IconvHandle {
public:
    IconvHandle(const char* from, const char* to) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (valid())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// One pass over the input; a sequence iconv refuses is handed to onInvalid with its length.
template <typename OnInvalid>
bool convert(const IconvHandle& cd, const QByteArray& in, QByteArray& out, OnInvalid onInvalid)
{
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    // The output buffer is four times the input, at least 16 bytes. If it still fills, iconv stops
    // with E2BIG. The converted part is appended and the loop continues from where the input
    // stopped.
    QByteArray buffer(qMax<qsizetype>(in.size() * 4, 16), '\0');
    while (srcLeft > 0) {
        char* dst = buffer.data();
        size_t dstLeft = size_t(buffer.size());
        const size_t rc = iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer.constData(), buffer.size() - qsizetype(dstLeft));
        if (rc != size_t(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ and EINVAL both reach the callback. It must advance src or return false,
        // otherwise the loop would not move on.
        if (!onInvalid(src, srcLeft, out))
            return false;
    }
    return true;
}

// The sequence length is taken from the lead byte. Any other byte, a continuation byte included,
// counts as 4, and the caller caps the skip at the bytes left.
int utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 4;
}

}  // namespace

std::optional<QByteArray> iconvConvert(const char* from, const char* to, const QByteArray& bytes)
{
    IconvHandle cd(from, to);
    if (!cd.valid())
        return std::nullopt;
    QByteArray out;
    if (!convert(cd, bytes, out, [](char*&, size_t&, QByteArray&) { return false; }))
        return std::nullopt;
    return out;
}

QByteArray toCp857(const QString& text)
{
    IconvHandle cd("UTF-8", "CP857");
    const QByteArray utf8 = text.toUtf8();
    // When iconv has no CP857, the UTF-8 bytes are returned unconverted.
    if (!cd.valid())
        return utf8;
    QByteArray out;
    convert(cd, utf8, out, [](char*& src, size_t& left, QByteArray& result) {
        const size_t skip = qMin(size_t(utf8SequenceLength(static_cast<unsigned char>(*src))), left);
        src += skip;
        left -= skip;
        result.append('?');
        return true;
    });
    return out;
}

QString decodeTemplateText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Invalid UTF-8 falls back to Windows-1254. Only if that also fails are the bytes read as
    // Latin-1, which accepts every byte.
    if (const auto converted = iconvConvert("WINDOWS-1254", "UTF-8", bytes))
        return QString::fromUtf8(*converted);
    return QString::fromLatin1(bytes);
}
