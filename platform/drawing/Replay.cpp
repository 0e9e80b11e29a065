#include "platform/drawing/Replay.h"

#include "platform/text/QtTextMetrics.h"

#include <QPainter>

namespace {

QColor ColorOf(TColor color)
{
    return QColor::fromRgb(color);
}

// Left..Right-1 by Top..Bottom-1, as recorded rectangles are drawn.
QRect Area(const TRect& rect)
{
    return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

struct Player {
    QPainter& painter;

    void operator()(const TextOp&) const {} // drawn in batches, see Replay
    void operator()(const FillRectOp& op) const { painter.fillRect(Area(op.Rect), ColorOf(op.Color)); }
    void operator()(const RectangleOp& op) const
    {
        QPen pen(ColorOf(op.PenColor));
        pen.setCosmetic(true);
        pen.setWidth(0);
        pen.setStyle(op.PenStyle == TPenStyle::psDot ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(ColorOf(op.BrushColor));
        // A stroked QRect covers its size plus the pen: one less on each axis gives Left..Right-1.
        const QRect area = Area(op.Rect);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    void operator()(const DrawOp& op) const
    {
        if (!op.Picture)
            return;
        painter.save();
        painter.translate(op.X, op.Y);
        Replay(*op.Picture, painter);
        painter.restore();
    }
};

} // namespace

void Replay(const TMetafile& picture, QPainter& painter)
{
    painter.save();
    // Consecutive texts in one font are drawn together, whatever their colours; everything else
    // keeps its recorded order.
    const auto& ops = picture.Ops;
    std::vector<QtTextMetrics::PlacedText> batch;
    for (size_t i = 0; i < ops.size();) {
        if (!std::holds_alternative<TextOp>(ops[i])) {
            std::visit(Player{painter}, ops[i]);
            ++i;
            continue;
        }
        const size_t end = TextRunEnd(ops, i);
        batch.clear();
        for (size_t j = i; j < end; ++j) {
            const TextOp& text = std::get<TextOp>(ops[j]);
            batch.push_back({text.X, text.Y, text.Text, text.Code, text.Font.Color});
        }
        const TextOp& first = std::get<TextOp>(ops[i]);
        QtTextMetrics::Instance().DrawTexts(painter, first.Font, batch, first.Setting);
        i = end;
    }
    painter.restore();
}
