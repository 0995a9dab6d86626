#pragma once
// The zoom box of a page view: "25%" ... "200%", "Sayfa Genişliği", "Tam Sayfa", or a typed
// percentage; it shows the zoom in force when the view changes it (keys, wheel).

class QComboBox;
class QWidget;

namespace print {

class PageView;

QComboBox* makeZoomBox(PageView* view, QWidget* parent);

}  // namespace print
