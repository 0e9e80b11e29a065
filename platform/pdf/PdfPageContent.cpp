#include "platform/pdf/PdfPageContent.h"

#include "platform/text/QtTextMetrics.h"

#include <charconv>
#include <map>
#include <optional>

namespace {

void AppendInt(std::string& out, long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendColor(std::string& out, TColor color, const char* op)
{
    for (int shift = 16; shift >= 0; shift -= 8) {
        out += Pdf::Number(((color >> shift) & 0xFF) / 255.0, 3);
        out += ' ';
    }
    out += op;
    out += '\n';
}

void AppendRect(std::string& out, double left, double top, double width, double height)
{
    out += Pdf::Number(left) + ' ' + Pdf::Number(top) + ' ' + Pdf::Number(width) + ' ' + Pdf::Number(height) + " re ";
}

class Writer {
public:
    Writer(PdfFonts& fonts, std::string& out) : fonts_(fonts), out_(out) {}

    void Draw(const TMetafile& picture)
    {
        const auto& ops = picture.Ops;
        for (size_t i = 0; i < ops.size();) {
            if (std::holds_alternative<TextOp>(ops[i])) {
                // Consecutive texts share one text object, whatever their fonts, colours and
                // settings: each of their glyph runs is placed by a text matrix of its own.
                size_t end = i + 1;
                while (end < ops.size() && std::holds_alternative<TextOp>(ops[end]))
                    ++end;
                Texts(ops, i, end);
                i = end;
                continue;
            }
            std::visit([this](const auto& op) { Other(op); }, ops[i]);
            ++i;
        }
    }

private:
    void Other(const TextOp&) {}
    void Other(const FillRectOp& op)
    {
        AppendColor(out_, op.Color, "rg");
        AppendRect(out_, op.Rect.Left, op.Rect.Top, op.Rect.Right - op.Rect.Left, op.Rect.Bottom - op.Rect.Top);
        out_ += "f\n";
    }
    void Other(const RectangleOp& op)
    {
        const int width = op.Rect.Right - op.Rect.Left;
        const int height = op.Rect.Bottom - op.Rect.Top;
        AppendColor(out_, op.BrushColor, "rg");
        AppendRect(out_, op.Rect.Left, op.Rect.Top, width, height);
        out_ += "f\nq ";
        AppendColor(out_, op.PenColor, "RG");
        if (op.PenStyle == TPenStyle::psDot)
            out_ += "[1 2] 0 d ";
        // A one-pixel pen along the pixels of the outermost rows and columns.
        out_ += "1 w ";
        AppendRect(out_, op.Rect.Left + 0.5, op.Rect.Top + 0.5, width - 1, height - 1);
        out_ += "S Q\n";
    }
    void Other(const DrawOp& op)
    {
        if (!op.Picture)
            return;
        out_ += "q 1 0 0 1 ";
        AppendInt(out_, op.X);
        out_ += ' ';
        AppendInt(out_, op.Y);
        out_ += " cm\n";
        Draw(*op.Picture);
        out_ += "Q\n";
    }

    void Texts(const std::vector<MetafileOp>& ops, size_t begin, size_t end)
    {
        QtTextMetrics& metrics = QtTextMetrics::Instance();
        const TFont* facesFont = nullptr;                // the font whose faces `faces` holds
        std::map<int, const PdfFonts::Resource*> faces; // looked up when first drawn
        // Font, colours and rendering mode are part of the graphics state that Q restores.
        out_ += "q BT\n";
        currentFont_ = nullptr;
        renderMode_ = "0 Tr\n";
        fill_.reset();
        stroke_.reset();
        std::vector<std::pair<QRectF, TColor>> bars;
        int ascent = 0; // of facesFont
        for (size_t i = begin; i < end; ++i) {
            const TextOp& text = std::get<TextOp>(ops[i]);
            const TFont& font = text.Font;
            if (!facesFont || !font.EqualButColor(*facesFont)) {
                faces.clear();
                ascent = metrics.Ascent(font);
            }
            facesFont = &font;
            Fill(font.Color);
            glyphs_.clear();
            metrics.AppendGlyphs(font, *text.Code, text.Text, glyphs_, text.Setting);
            auto faceOf = [&](size_t glyph) -> const PdfFonts::Resource& {
                const PdfFonts::Resource*& face = faces[glyphs_[glyph].Face];
                if (!face)
                    face = &fonts_.ResourceFor(metrics.Face(font, glyphs_[glyph].Face), font.Style);
                return *face;
            };
            const bool inColumn = (text.Setting == TextSetting::Upright && glyphs_.size() > 1) ||
                                  (text.Setting == TextSetting::Turned && !glyphs_.empty());
            std::optional<SpanMarks> marks;
            if (inColumn && faceOf(0).Embedded)
                marks = MarksOf(text, faceOf(0), ascent, metrics.TextHeight(font));
            if (marks) {
                out_ += "/Span << /ActualText " + ActualText() + " >> BDC\n";
                CellMark(faceOf(0), marks->First);
            }
            int pen = 0; // along the text from its start
            for (size_t first = 0; first < glyphs_.size();) {
                size_t last = first;
                while (last < glyphs_.size() && glyphs_[last].Face == glyphs_[first].Face)
                    ++last;
                pen = Run(faceOf(first), first, last, pen, text, ascent);
                first = last;
            }
            if (marks) {
                CellMark(faceOf(0), marks->Last);
                out_ += "EMC\n";
            }
            if (text.Setting != TextSetting::Turned) {
                for (const QRectF& bar : metrics.Decorations(font, text.X, text.Y + ascent, pen))
                    bars.emplace_back(bar, font.Color);
                continue;
            }
            // Worked out across from the text's corner, then turned a quarter clockwise about it.
            for (const QRectF& bar : metrics.Decorations(font, 0, ascent, pen))
                bars.emplace_back(QRectF(text.X - bar.bottom(), text.Y + bar.left(), bar.height(), bar.width()), font.Color);
        }
        // Paths cannot be drawn inside a text object.
        out_ += "ET\n";
        for (const auto& [bar, color] : bars) {
            Fill(color);
            AppendRect(out_, bar.x(), bar.y(), bar.width(), bar.height());
            out_ += "f\n";
        }
        out_ += "Q\n";
    }

    // Sets the fill colour where it is another.
    void Fill(TColor color)
    {
        if (fill_ != color)
            AppendColor(out_, color, "rg");
        fill_ = color;
    }

    // Glyphs first..last-1 of one face of `text` as strings of codes from `pen` pixels along it
    // on; returns the pen after them.  Every glyph's width in its font is its measured advance,
    // so one position places the whole run.
    int Run(const PdfFonts::Resource& resource, size_t first, size_t last, int pen, const TextOp& text, int ascent)
    {
        // Made-up bold: embedded glyphs are stroked as well as filled; Type 3 glyphs do it themselves.
        std::string mode = resource.Embedded && resource.SyntheticBold
                               ? Pdf::Number(PdfFonts::BoldStroke(resource)) + " w 2 Tr\n"
                               : std::string("0 Tr\n");
        if (mode != renderMode_)
            out_ += mode;
        renderMode_ = std::move(mode);
        // Made-up bold strokes in the text's colour, embedded and Type 3 glyphs alike.
        if (resource.SyntheticBold && stroke_ != fill_) {
            AppendColor(out_, *fill_, "RG");
            stroke_ = fill_;
        }
        const double slant = resource.SyntheticItalic ? PdfFonts::Slant : 0;
        if (text.Setting == TextSetting::Upright && resource.Embedded)
            return Column(resource, first, last, pen, text, ascent, slant);
        // An upright face's matrices are written without formatting a slant of 0 every row.
        const std::string slanted = slant == 0 ? std::string("0") : Pdf::Number(slant);
        if (text.Setting == TextSetting::Turned) {
            // Across's matrix turned a quarter clockwise: the text runs down, the glyphs' tops face right.
            out_ += "0 1 1 " + slanted + ' ';
            AppendInt(out_, text.X - ascent);
            out_ += ' ';
            AppendInt(out_, text.Y + pen);
        } else {
            out_ += "1 0 " + slanted + " -1 ";
            AppendInt(out_, text.X + pen);
            out_ += ' ';
            AppendInt(out_, text.Y + ascent);
        }
        out_ += " Tm ";
        if (resource.Embedded) {
            // One font for the whole run: its codes in one string.
            const PdfFonts::Code font = fonts_.FontOf(resource);
            if (font.Font != currentFont_)
                SelectFont(font);
            pen += fonts_.AppendCodes(resource, std::span(glyphs_).subspan(first, last - first), out_);
            out_ += " Tj\n";
            return pen;
        }
        bool open = false;
        for (size_t i = first; i < last; ++i) {
            const QtTextMetrics::Glyph& glyph = glyphs_[i];
            const PdfFonts::Code code = fonts_.Use(resource, glyph.Index, glyph.Advance, glyph.CodePoint);
            if (code.Font != currentFont_) {
                if (open)
                    out_ += "> Tj ";
                open = false;
                SelectFont(code);
            }
            if (!open)
                out_ += '<';
            open = true;
            Pdf::AppendHex(out_, code.Value, 2 * code.Bytes);
            pen += glyph.Advance;
        }
        if (open)
            out_ += "> Tj";
        out_ += '\n';
        return pen;
    }

    // Glyphs set upright in a column, by the font that writes vertically, so that readers take
    // the column as text running down.  Each glyph is placed on its own: the matrix puts its
    // vertical origin (the text space's origin in that mode) where it lies from the horizontal
    // origin the layout gave it, (X + pen, Y + ascent).
    int Column(const PdfFonts::Resource& resource, size_t first, size_t last, int pen, const TextOp& text, int ascent,
               double slant)
    {
        for (size_t i = first; i < last; ++i) {
            const QtTextMetrics::Glyph& glyph = glyphs_[i];
            const PdfFonts::Code code = fonts_.Use(resource, glyph.Index, glyph.Advance, glyph.CodePoint, true);
            Place(code, text.X + pen + code.OriginX, text.Y + ascent, slant);
            pen += glyph.Advance;
        }
        return pen;
    }

    // Glyphs side by side in one cell of a column (digits set upright in one em) and a turned run
    // in a column are read as their text in the column, not as a column of their own: a span
    // with that text between two invisible marks of the vertical font on the column's middle,
    // which is where readers take the span's place and extent from (from the first mark's
    // origin to the last one's advance).  Readers spread the span's characters evenly over it,
    // each as long as the font's size, so the last mark stands where the last character then
    // ends with the run.
    struct SpanMarks {
        QPointF First;
        QPointF Last;
    };
    SpanMarks MarksOf(const TextOp& text, const PdfFonts::Resource& face, int ascent, int lineHeight)
    {
        int width = 0;
        for (const QtTextMetrics::Glyph& glyph : glyphs_)
            width += glyph.Advance;
        const PdfFonts::Code mark = fonts_.Mark(face);
        // Where an upright glyph drawn at the text's top has its vertical origin.
        const double top = text.Y + ascent - mark.OriginY;
        if (text.Setting == TextSetting::Upright)
            return {QPointF(text.X + width / 2.0, top), QPointF(text.X + width / 2.0, top)};
        // The middle of the turned run's line, and its length down.
        const double middle = text.X - lineHeight / 2.0;
        const double characters = static_cast<double>(glyphs_.size());
        const double extent = characters > 1 && width > mark.Size ? characters * (width - mark.Size) / (characters - 1) : width;
        return {QPointF(middle, top), QPointF(middle, top + extent - mark.AdvanceDown)};
    }

    // Shows a glyph of a vertical font with its vertical origin at x and its baseline across at
    // `baseline`.
    void Place(const PdfFonts::Code& code, double x, double baseline, double slant)
    {
        if (code.Font != currentFont_)
            SelectFont(code);
        out_ += "1 0 " + Pdf::Number(slant) + " -1 " + Pdf::Number(x + slant * code.OriginY, 3) + ' ' +
                Pdf::Number(baseline - code.OriginY, 3) + " Tm <";
        Pdf::AppendHex(out_, code.Value, 2 * code.Bytes);
        out_ += "> Tj\n";
    }

    // An invisible glyph with its vertical origin at `at`.
    void CellMark(const PdfFonts::Resource& resource, QPointF at)
    {
        const PdfFonts::Code mark = fonts_.Mark(resource);
        out_ += "3 Tr ";
        Place(mark, at.x(), at.y() + mark.OriginY, 0);
        out_ += renderMode_;
    }

    // What the glyphs show, as a text string.
    std::string ActualText() const
    {
        std::u32string shown;
        for (const QtTextMetrics::Glyph& glyph : glyphs_)
            shown += glyph.CodePoint;
        return Pdf::TextString(QString::fromUcs4(shown.data(), static_cast<qsizetype>(shown.size())));
    }

    void SelectFont(const PdfFonts::Code& code)
    {
        out_ += *code.Font;
        out_ += ' ';
        out_ += Pdf::Number(code.Size);
        out_ += " Tf ";
        currentFont_ = code.Font;
    }

    PdfFonts& fonts_;
    std::string& out_;
    std::vector<QtTextMetrics::Glyph> glyphs_;
    // The text state within the current text object.
    const std::string* currentFont_ = nullptr;
    std::string renderMode_;
    std::optional<TColor> fill_;
    std::optional<TColor> stroke_;
};

} // namespace

void AppendPageContent(const TMetafile& picture, PdfFonts& fonts, std::string& out)
{
    Writer(fonts, out).Draw(picture);
}
