#pragma once
// TImage: one preview picture in the box.  It keeps the recording it was given and the size it
// shows it at, and rasterises it only when painted, at the screen's device pixels (through a
// shared pixmap cache bounded in device pixels), so a large grid does not hold a bitmap for every
// sheet and text is as sharp on a high-density screen as on any other.  A picture's raster leaves
// the cache when the picture is replaced or removed.  It raises the control events that the box
// forwards: mouse, click and double click from Qt's mouse events, drag-over and drop from Qt's
// drag-and-drop events; start and end of a drag or a dock are raised by whoever starts one.

#include "PrevBox/output/PreviewPicture.h"
#include "platform/desktop/Events.h"

#include <QPixmapCache>
#include <QWidget>

#include <memory>

class TImage : public QWidget, public TControlEvents {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    ~TImage() override;

    // Shows the picture at the given size and takes that size (the image sizes itself to it).
    void SetPicture(std::shared_ptr<const TMetafile> picture, DisplaySize size);
    // Drops the picture; the image keeps its size.
    void ClearPicture();
    const std::shared_ptr<const TMetafile>& Picture() const { return picture_; }
    // The cache's key of the raster last painted (invalid before the first paint).
    const QPixmapCache::Key& RasterKey() const { return rasterKey_; }

    // Raised by whoever drags or docks the image.
    void StartDrag(TDragObject*& dragObject);
    void EndDrag(QObject* target, int x, int y);
    void StartDock(TDragObject*& dragObject);
    void EndDock(QObject* target, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool AskDragOver(QObject* source, QPoint position, TDragState state);
    void DropRaster();

    std::shared_ptr<const TMetafile> picture_;
    QPixmapCache::Key rasterKey_;
};
