/*
 * Shows one recorded picture and turns the widget's Qt input into control events. SetPicture
 * stores the recording and its size. The first paint replays it into a pixmap, and later paints
 * reuse that pixmap from the process-wide cache through rasterKey_. Whatever changes the picture
 * must drop the raster first, because the key alone does not tell which recording it was made
 * from.
 */
#include "PrevBox/PreviewImage.h"

#include "platform/desktop/MouseInput.h"
#include "platform/drawing/Replay.h"

#include <QDragEnterEvent>
#include <QPainter>

namespace {

// Rasters of the visible pictures, counted in device pixels (four bytes each): enough for a full
// screen of large pictures at a device pixel ratio of 2, bounded so that a 16 x 16 grid at full
// size does not keep 256 bitmaps.
constexpr int PixmapCacheKilobytes = 96 * 1024;

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // The static initialiser runs once per process, with the first image. Taking the maximum keeps
    // a larger limit set elsewhere.
    static const bool cacheSized = [] {
        QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), PixmapCacheKilobytes));
        return true;
    }();
    (void)cacheSized;
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

TImage::~TImage()
{
    // The cache outlives the widget, so the entry has to be removed by hand.
    DropRaster();
}

void TImage::SetPicture(std::shared_ptr<const TMetafile> picture, DisplaySize size)
{
    // A new picture of the same size would pass the size test in paintEvent, and the old raster
    // would be shown for it.
    DropRaster();
    picture_ = std::move(picture);
    resize(size.Width, size.Height);
    update();
}

void TImage::ClearPicture()
{
    DropRaster();
    picture_.reset();
    update();
}

void TImage::DropRaster()
{
    QPixmapCache::remove(rasterKey_);
    // With the key reset, the next paint finds nothing and draws anew.
    rasterKey_ = {};
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!picture_ || picture_->Width <= 0 || picture_->Height <= 0 || width() <= 0 || height() <= 0)
        return;
    // The raster has the screen's device pixels; a painter on it works in the widget's pixels.
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.5, a widget of 300 x 200 gets a raster of 450 x 300.
    const QSize devicePixels = (QSizeF(size()) * ratio).toSize();
    QPixmap raster;
    // The cache may have evicted the raster, or the widget's size or the screen's ratio may have
    // changed since; each case leads to a new one.
    if (!QPixmapCache::find(rasterKey_, &raster) || raster.size() != devicePixels) {
        // Removes a raster of the wrong size before its key is overwritten and the entry can no
        // longer be reached.
        DropRaster();
        raster = QPixmap(devicePixels);
        raster.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined until filled.
        raster.fill(Qt::transparent);
        QPainter painter(&raster);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Maps the recording's units to the widget's pixels: a picture 6000 wide in a widget 300
        // wide is scaled by 0.05. The pixmap's own ratio is applied on top.
        painter.scale(static_cast<double>(width()) / picture_->Width, static_cast<double>(height()) / picture_->Height);
        Replay(*picture_, painter);
        // The painter must release the pixmap before the cache shares it.
        painter.end();
        // Should the cache refuse a raster as too large, the local copy is still drawn, and the
        // next paint makes it again.
        rasterKey_ = QPixmapCache::insert(raster);
    }
    QPainter(this).drawPixmap(0, 0, raster);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    RaiseMouseButton(OnMouseDown, this, *event);
}

// The button-up event comes before the click. A release outside the image, after dragging off it,
// is no click.
void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    RaiseMouseButton(OnMouseUp, this, *event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

// A left double click gives down, up, click, double click, down, up, click, since its second
// release also passes through mouseReleaseEvent.
void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double click only as a double click; it is a press too.
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
    RaiseMouseButton(OnMouseDown, this, *event);
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(this, ShiftOf(event->modifiers(), event->buttons()), event->position().toPoint().x(),
                    event->position().toPoint().y());
}

bool TImage::AskDragOver(QObject* source, QPoint position, TDragState state)
{
    // Without a handler the answer stays false, so the image refuses drags.
    bool accept = false;
    if (OnDragOver)
        OnDragOver(this, source, position.x(), position.y(), state, accept);
    return accept;
}

void TImage::dragEnterEvent(QDragEnterEvent* event)
{
    if (AskDragOver(event->source(), event->position().toPoint(), TDragState::dsDragEnter))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TImage::dragMoveEvent(QDragMoveEvent* event)
{
    if (AskDragOver(event->source(), event->position().toPoint(), TDragState::dsDragMove))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TImage::dragLeaveEvent(QDragLeaveEvent*)
{
    // A leave event carries neither source nor position, so the source is null and the position is
    // read from the cursor. The answer has no use here.
    AskDragOver(nullptr, mapFromGlobal(QCursor::pos()), TDragState::dsDragLeave);
}

void TImage::dropEvent(QDropEvent* event)
{
    if (OnDragDrop)
        OnDragDrop(this, event->source(), event->position().toPoint().x(), event->position().toPoint().y());
    // Qt delivers a drop only after the drag was accepted, so OnDragOver has already agreed to it.
    event->acceptProposedAction();
}

// The reference lets the handler supply its own drag object; without a handler the caller's value
// stays as it was.
void TImage::StartDrag(TDragObject*& dragObject)
{
    if (OnStartDrag)
        OnStartDrag(this, dragObject);
}

void TImage::EndDrag(QObject* target, int x, int y)
{
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

void TImage::StartDock(TDragObject*& dragObject)
{
    if (OnStartDock)
        OnStartDock(this, dragObject);
}

// Only reports the end: target and position go to the handler as given, and the image itself does
// not move.
void TImage::EndDock(QObject* target, int x, int y)
{
    if (OnEndDock)
        OnEndDock(this, target, x, y);
}
