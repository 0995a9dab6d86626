/*
 * Copies every page of a source into pages and sizes. Each item becomes a RecordedItem with its
 * deferred text filled and its style resolved; textsOf and allTexts read the text items back.
 */
#include "reporting/output/RecordingOutput.h"

namespace reporting {

bool RecordingOutput::write(print::PageSource& source, QString*)
{
    // Cleared first, so only the last write is kept. A stop returns false with the pages recorded
    // so far and leaves error unset.
    pages.clear();
    sizes.clear();
    for (int i = 0; i < source.pageCount(); ++i) {
        if (!goOn(i))
            return false;
        const print::Page page = source.page(i);
        QVector<RecordedItem> items;
        for (const print::PageItem& item : page.items) {
            items.append({item.kind, item.rect, shownText(source, page, i, item), source.resources().styleAt(item.style)});
        }
        pages.append(items);
        sizes.append(page.size);
    }
    return true;
}

QStringList RecordingOutput::textsOf(int page) const
{
    QStringList texts;
    // value() gives an empty vector for a page out of range, so such a page has no texts.
    for (const RecordedItem& item : pages.value(page))
        if (item.kind == print::ItemKind::Text && !item.text.isEmpty())
            texts << item.text;
    return texts;
}

QStringList RecordingOutput::allTexts() const
{
    QStringList texts;
    for (int p = 0; p < pages.size(); ++p)
        texts << textsOf(p);
    return texts;
}

}  // namespace reporting
