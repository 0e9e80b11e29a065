/*
 * Shows one recorded picture scaled to the widget's own size, and passes mouse, drag and dock
 * events on to callbacks. SetPicture and ClearPicture swap the shared recording and take a new
 * serial. paintEvent replays the recording once for a serial and size, keeps the bitmap in Qt's
 * application-wide pixmap cache and draws from there afterwards.
 */
#include "PrevBox/output/PreviewImage.h"

#include "platform/desktop/MouseInput.h"
#include "platform/drawing/Replay.h"

#include <QDragEnterEvent>
#include <QPainter>
#include <QPixmapCache>

namespace {

// Rasters of the visible pictures: enough for a full screen of large pictures, bounded so that a
// 16 x 16 grid at full size does not keep 256 bitmaps.
constexpr int PixmapCacheKilobytes = 96 * 1024;

// Counts up from 1 for the whole process, so that two widgets, or two pictures in one widget,
// never share a cache key. The increment is unsynchronised, so calls belong on the GUI thread.
quint64 NextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // The static's initialiser runs once, for the first widget made. The maximum leaves a larger
    // limit alone if one is already set.
    static const bool cacheSized = [] {
        QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), PixmapCacheKilobytes));
        return true;
    }();
    (void)cacheSized;
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TImage::SetPicture(std::shared_ptr<const TMetafile> picture, DisplaySize size)
{
    picture_ = std::move(picture);
    // The new serial makes the old raster unreachable; the cache drops it in its own time.
    pictureSerial_ = NextSerial();
    resize(size.Width, size.Height);
    // resize() to the same size causes no repaint, so one is asked for here.
    update();
}

void TImage::ClearPicture()
{
    picture_.reset();
    pictureSerial_ = NextSerial();
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    // Zero sizes would divide by zero in the scale below or give a null pixmap to paint on.
    if (!picture_ || picture_->Width <= 0 || picture_->Height <= 0 || width() <= 0 || height() <= 0)
        return;
    const QString key = QStringLiteral("kamiview-image-%1-%2x%3").arg(pictureSerial_).arg(width()).arg(height());
    QPixmap raster;
    if (!QPixmapCache::find(key, &raster)) {
        raster = QPixmap(size());
        raster.fill(Qt::transparent);
        QPainter painter(&raster);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(static_cast<double>(width()) / picture_->Width, static_cast<double>(height()) / picture_->Height);
        Replay(*picture_, painter);
        // Painting ends before the pixmap is shared with the cache.
        painter.end();
        QPixmapCache::insert(key, raster);
    }
    // Draws the local raster, so the picture appears even if the cache refused to keep it.
    QPainter(this).drawPixmap(0, 0, raster);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    RaiseMouseButton(OnMouseDown, this, *event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    RaiseMouseButton(OnMouseUp, this, *event);
    // A click needs the release inside the widget; moving off before letting go cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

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
    // Stays false without a handler, so drags are refused by default.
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
    // A leave event carries neither source nor position, so the cursor's is used; the answer has
    // no effect.
    AskDragOver(nullptr, mapFromGlobal(QCursor::pos()), TDragState::dsDragLeave);
}

void TImage::dropEvent(QDropEvent* event)
{
    if (OnDragDrop)
        OnDragDrop(this, event->source(), event->position().toPoint().x(), event->position().toPoint().y());
    event->acceptProposedAction();
}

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

void TImage::EndDock(QObject* target, int x, int y)
{
    if (OnEndDock)
        OnEndDock(this, target, x, y);
}
