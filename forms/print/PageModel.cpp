/*
 * Keeps the styles and images that one document's pages share, and marks and fills deferred keys
 * in texts. A style's index in the shared table is what page items store. A deferred text is
 * filled key by key: the page's own values are asked first, then the source.
 */
#include "forms/print/PageModel.h"

namespace print {

namespace {
constexpr QChar kKeyStart(0x0001);
constexpr QChar kKeyEnd(0x0002);
}  // namespace

PageResources::PageResources()
{
    // Index 0 is the default style, which a page item's style of 0 points to.
    m_styles.append(PageStyle());
}

int PageResources::style(const PageStyle& style)
{
    // A document has a few dozen styles at most: a linear search is cheaper than hashing colours.
    const int at = int(m_styles.indexOf(style));
    if (at >= 0)
        return at;
    m_styles.append(style);
    return int(m_styles.size()) - 1;
}

int PageResources::addImage(const QImage& image)
{
    // Images are not deduplicated: adding one image twice gives two indexes.
    m_images.append(image);
    return int(m_images.size()) - 1;
}

QString deferredKey(const QString& key)
{
    return kKeyStart + key + kKeyEnd;
}

QString fillDeferred(const QString& text, const std::function<QString(const QString& key)>& resolve)
{
    QString out;
    int from = 0;
    while (true) {
        const int start = int(text.indexOf(kKeyStart, from));
        // The end marker is searched from the start marker, so an end marker with no start before
        // it stays as plain text; a start marker with no end is copied unchanged.
        const int end = start < 0 ? -1 : int(text.indexOf(kKeyEnd, start));
        if (end < 0) {
            out += QStringView(text).mid(from);
            return out;
        }
        out += QStringView(text).mid(from, start - from);
        // Given a text of "a", start marker, "K", end marker, "b", this appends "a", then
        // resolve("K"), then continues after the end marker with "b".
        out += resolve(text.mid(start + 1, end - start - 1));
        from = end + 1;
    }
}

QString PageSource::deferredValue(const QString& key, int) const
{
    // For a source that is still counting, this is only the pages known so far.
    if (key == kTotalPagesKey)
        return QString::number(pageCount());
    return {};
}

QString resolveDeferred(const PageSource& source, const Page& page, int pageIndex, const QString& key)
{
    const auto own = page.values.constFind(key);
    // A page's own value overrides the source's answer for the same key.
    return own != page.values.constEnd() ? *own : source.deferredValue(key, pageIndex);
}

}  // namespace print
