#include "platform/text/QtTextMetrics.h"

#include "platform/text/CodePage.h"
#include "platform/text/FallbackFamily.h"
#include "platform/text/HarfBuzzFace.h"
#include "platform/text/PieceMap.h"
#include "platform/text/QtFont.h"
#include "platform/text/VerticalGlyphs.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>

namespace {

// Whether a face is a bold one of its own (its style says so), not one bold is made up for.
bool OwnBold(const QRawFont& face)
{
    const QString style = face.styleName();
    return style.contains(QStringLiteral("bold"), Qt::CaseInsensitive) || style.contains(QStringLiteral("heavy"), Qt::CaseInsensitive) ||
           style.contains(QStringLiteral("black"), Qt::CaseInsensitive);
}

std::shared_ptr<TextMetrics>& CurrentSlot()
{
    static std::shared_ptr<TextMetrics> slot;
    return slot;
}

constexpr const char* JapaneseFallback = "IPAGothic";

// The glyphs of one piece of a code page's text (see PieceMap), and the variation selector it is,
// if it is one (it draws nothing itself but picks the glyph of the code point before it).
struct PieceGlyphs {
    std::vector<QtTextMetrics::Glyph> Glyphs;
    char32_t Selector = 0;
};

bool IsVariationSelector(char32_t codePoint)
{
    return (codePoint >= 0xFE00 && codePoint <= 0xFE0F) || (codePoint >= 0xE0100 && codePoint <= 0xE01EF);
}

} // namespace

// The faces of one font at one size and the glyph of every code point met so far: the chosen
// face, the Japanese fallback, and the faces fontconfig picked for what those two lack.
class QtTextMetrics::FaceSet {
public:
    explicit FaceSet(const TFont& font) : font_(ToQFont(font))
    {
        faces_.push_back(QRawFont::fromFont(font_));
        tables_.resize(1);
        AddFace(QString::fromLatin1(JapaneseFallback));
        ascent_ = static_cast<int>(std::lround(faces_[0].ascent()));
        height_ = static_cast<int>(std::lround(faces_[0].ascent() + faces_[0].descent()));
    }

    int Height() const { return height_; }
    int Ascent() const { return ascent_; }
    const QRawFont& Face(int face) const { return faces_[static_cast<size_t>(face)]; }

    // The glyph of a code point; std::nullopt for one that takes no room and draws nothing.
    const std::optional<Glyph>& GlyphOf(char32_t codePoint)
    {
        if (codePoint < 0x10000) {
            std::unique_ptr<KnownPage>& page = bmp_[codePoint >> 8];
            if (!page)
                page = std::make_unique<KnownPage>();
            Known& known = (*page)[codePoint & 0xFF];
            if (!known.Looked) {
                known.Found = Find(codePoint);
                known.Looked = true;
            }
            return known.Found;
        }
        auto found = astral_.find(codePoint);
        if (found == astral_.end())
            found = astral_.emplace(codePoint, Find(codePoint)).first;
        return found->second;
    }

    // The glyph drawn for `base` followed by the variation selector: the face's variation glyph
    // where it has one, else the base's own.  The advance stays the base's.
    void Vary(Glyph& base, char32_t selector)
    {
        if (base.Index == 0)
            return;
        const auto key = std::make_tuple(base.Face, base.CodePoint, selector);
        auto found = variations_.find(key);
        if (found == variations_.end()) {
            found = variations_.emplace(key, Tables(base.Face).VariationGlyph(base.CodePoint, selector)).first;
        }
        if (found->second != 0)
            base.Index = found->second;
    }

    // The glyph set upright in a vertical column: a half-width kana as its full-width form, and
    // the face's vertical form of it where it has one.
    Glyph Upright(const Glyph& across)
    {
        const char32_t fullWidth = FullWidthKanaOf(across.CodePoint);
        Glyph glyph = across;
        if (fullWidth != across.CodePoint) {
            const std::optional<Glyph>& found = GlyphOf(fullWidth);
            if (!found)
                return glyph;
            glyph = *found;
        }
        const auto key = std::make_pair(glyph.Face, glyph.CodePoint);
        auto found = verticalForms_.find(key);
        if (found == verticalForms_.end()) {
            const std::vector<ShapedGlyph> shaped = ShapeTopToBottom(Tables(glyph.Face), std::u32string(1, glyph.CodePoint));
            found = verticalForms_.emplace(key, shaped.size() == 1 && shaped[0].Glyph != 0 ? shaped[0].Glyph : glyph.Index).first;
        }
        glyph.Index = found->second;
        glyph.CodePoint = across.CodePoint;
        return glyph;
    }

    // Makes `upright`, a half-width kana set upright, the upright glyph of the full-width kana it
    // makes with the voiced mark `mark`; false when they make none (it stays as it is).
    bool JoinVoicedMark(Glyph& upright, char32_t mark)
    {
        const char32_t voiced = VoicedKanaOf(upright.CodePoint, mark);
        if (voiced == 0)
            return false;
        const std::optional<Glyph>& found = GlyphOf(voiced);
        if (!found)
            return false;
        upright = Upright(*found);
        return true;
    }

private:
    struct Known {
        bool Looked = false;
        std::optional<Glyph> Found;
    };
    using KnownPage = std::array<Known, 256>; // code points that differ in their last byte

    HarfBuzzFace& Tables(int face)
    {
        auto& tables = tables_[static_cast<size_t>(face)];
        if (!tables)
            tables = std::make_unique<HarfBuzzFace>(faces_[static_cast<size_t>(face)]);
        return *tables;
    }

    void AddFace(const QString& family)
    {
        QFont other = font_;
        other.setFamily(family);
        faces_.push_back(QRawFont::fromFont(other));
        tables_.resize(faces_.size());
    }

    quint32 IndexIn(int face, char32_t codePoint) const
    {
        QChar units[2];
        int length = 0;
        if (QChar::requiresSurrogates(codePoint)) {
            units[length++] = QChar(QChar::highSurrogate(codePoint));
            units[length++] = QChar(QChar::lowSurrogate(codePoint));
        } else {
            units[length++] = QChar(static_cast<char16_t>(codePoint));
        }
        quint32 indexes[2] = {0, 0};
        int count = 2;
        if (!faces_[static_cast<size_t>(face)].glyphIndexesForChars(units, length, indexes, &count) || count != 1)
            return 0;
        return indexes[0];
    }

    std::optional<Glyph> Find(char32_t codePoint)
    {
        if (u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            return std::nullopt;
        for (int face = 0; face < static_cast<int>(faces_.size()); ++face) {
            if (const quint32 index = IndexIn(face, codePoint))
                return Glyph{face, index, AdvanceOf(face, index), codePoint};
        }
        // Neither the chosen face, the Japanese fallback nor an earlier pick has it.
        const QString family = FallbackFamilyFor(codePoint);
        if (!family.isEmpty() && !pickedFamilies_.contains(family)) {
            pickedFamilies_.append(family);
            AddFace(family);
            const int face = static_cast<int>(faces_.size()) - 1;
            if (const quint32 index = IndexIn(face, codePoint))
                return Glyph{face, index, AdvanceOf(face, index), codePoint};
        }
        return Glyph{0, 0, AdvanceOf(0, 0), codePoint}; // the chosen face's missing-glyph box
    }

    int AdvanceOf(int face, quint32 index) const
    {
        QPointF advance;
        faces_[static_cast<size_t>(face)].advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
        return static_cast<int>(std::lround(advance.x()));
    }

    QFont font_;
    std::vector<QRawFont> faces_;
    std::vector<std::unique_ptr<HarfBuzzFace>> tables_; // by face, made at its first variation
    std::map<std::tuple<int, char32_t, char32_t>, quint32> variations_;
    std::map<std::pair<int, char32_t>, quint32> verticalForms_; // by face and code point
    QStringList pickedFamilies_;
    int height_ = 0;
    int ascent_ = 0;
    std::array<std::unique_ptr<KnownPage>, 256> bmp_; // made as their code points are met
    std::unordered_map<char32_t, std::optional<Glyph>> astral_;
};

// The glyphs and widths of one code page's pieces (see PieceMap) in one font.  A page draws the
// same characters over and over: each piece is converted once.
class QtTextMetrics::CodePageGlyphs : public CharWidths {
public:
    CodePageGlyphs(FaceSet& faces, const CodePage& codePage) : faces_(faces), codePage_(codePage) {}

    FaceSet& Faces() { return faces_; }

    // The glyph of a byte below 0x80 (a code point of its own in every code page) drawn as one
    // glyph, which most text is; nullptr for one that draws none or picks a variation.
    const Glyph* AsciiGlyph(unsigned char byte)
    {
        const Glyph*& glyph = ascii_[byte];
        if (!glyph) {
            const char bytes[1] = {static_cast<char>(byte)};
            const PieceGlyphs& piece = GlyphsOf(std::string_view(bytes, 1));
            glyph = piece.Glyphs.size() == 1 && piece.Selector == 0 ? piece.Glyphs.data() : &NotOne;
        }
        return glyph == &NotOne ? nullptr : glyph;
    }

    const PieceGlyphs& GlyphsOf(std::string_view piece)
    {
        int& index = indexes_[piece];
        if (index >= 0)
            return pieces_[static_cast<size_t>(index)];
        index = static_cast<int>(pieces_.size());
        PieceGlyphs& glyphs = pieces_.emplace_back();
        for (char32_t codePoint : codePage_.CodePointsOf(piece)) {
            if (IsVariationSelector(codePoint))
                glyphs.Selector = codePoint;
            else if (const std::optional<Glyph>& glyph = faces_.GlyphOf(codePoint))
                glyphs.Glyphs.push_back(*glyph);
        }
        return glyphs;
    }

protected:
    int Measure(std::string_view piece) override
    {
        int width = 0;
        for (const Glyph& glyph : GlyphsOf(piece).Glyphs)
            width += glyph.Advance;
        return width;
    }

private:
    FaceSet& faces_;
    const CodePage& codePage_;
    // Each piece's glyphs, in the order met, and where a piece's are: a small table per code page
    // and font, however many of the 65,536 pairs of a double-byte code page are looked up.
    std::deque<PieceGlyphs> pieces_; // a piece's glyphs stay where they are as more are added
    PieceMap<int> indexes_{-1};
    // The glyphs of bytes below 0x80 once met, NotOne for a byte that is not one glyph.
    std::array<const Glyph*, 0x80> ascii_{};
    static constexpr Glyph NotOne{};
};

TextMetrics& TextMetrics::Current()
{
    auto& slot = CurrentSlot();
    if (slot)
        return *slot;
    return QtTextMetrics::Instance();
}

void TextMetrics::SetCurrent(std::shared_ptr<TextMetrics> metrics)
{
    CurrentSlot() = std::move(metrics);
}

QtTextMetrics& QtTextMetrics::Instance()
{
    static QtTextMetrics instance;
    return instance;
}

QtTextMetrics::FaceSet& QtTextMetrics::Faces(const TFont& font)
{
    if (last_ && font.Name == lastFont_.Name && font.Height == lastFont_.Height && font.Style == lastFont_.Style)
        return *last_;
    const Key key{font.Name, font.Height, font.Style & (fsBold | fsItalic)};
    auto& slot = cache_[key];
    if (!slot)
        slot = std::make_unique<FaceSet>(font);
    last_ = slot.get();
    lastFont_ = font;
    return *slot;
}

QtTextMetrics::CodePageGlyphs& QtTextMetrics::GlyphsOf(const TFont& font, const CodePage& codePage)
{
    FaceSet& faces = Faces(font);
    if (lastGlyphs_ && lastGlyphsKey_ == GlyphsKey{&faces, &codePage})
        return *lastGlyphs_;
    auto& slot = glyphs_[GlyphsKey{&faces, &codePage}];
    if (!slot)
        slot = std::make_unique<CodePageGlyphs>(faces, codePage);
    lastGlyphs_ = slot.get();
    lastGlyphsKey_ = GlyphsKey{&faces, &codePage};
    return *slot;
}

int QtTextMetrics::TextWidth(const TFont& font, const CodePage& codePage, std::string_view bytes)
{
    return SumOfCharacterWidths(GlyphsOf(font, codePage), codePage, bytes);
}

int QtTextMetrics::TextHeight(const TFont& font)
{
    return Faces(font).Height();
}

CharWidths* QtTextMetrics::WidthsOf(const TFont& font, const CodePage& codePage)
{
    return &GlyphsOf(font, codePage);
}

void QtTextMetrics::AppendGlyphs(const TFont& font, const CodePage& codePage, std::string_view bytes,
                                 std::vector<Glyph>& out, TextSetting setting)
{
    CodePageGlyphs& glyphs = GlyphsOf(font, codePage);
    const size_t first = out.size();
    out.reserve(first + bytes.size()); // a glyph a byte: room enough for most texts
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80 && setting != TextSetting::Upright) {
            if (const Glyph* glyph = glyphs.AsciiGlyph(byte)) {
                out.push_back(*glyph);
                ++i;
                continue;
            }
        }
        const size_t length = codePage.CodePointLength(bytes, i);
        const PieceGlyphs& piece = glyphs.GlyphsOf(bytes.substr(i, length));
        if (piece.Selector != 0 && out.size() > first)
            glyphs.Faces().Vary(out.back(), piece.Selector);
        if (setting == TextSetting::Upright) {
            // A half-width voiced mark after its kana joins it: ﾄﾞ is set as ド.
            if (piece.Glyphs.size() == 1 && out.size() > first && HalfWidthVoicedMark(piece.Glyphs[0].CodePoint) &&
                glyphs.Faces().JoinVoicedMark(out.back(), piece.Glyphs[0].CodePoint)) {
                i += length;
                continue;
            }
            for (const Glyph& glyph : piece.Glyphs)
                out.push_back(glyphs.Faces().Upright(glyph));
        } else if (piece.Glyphs.size() == 1) {
            out.push_back(piece.Glyphs.front());
        } else {
            out.insert(out.end(), piece.Glyphs.begin(), piece.Glyphs.end());
        }
        i += length;
    }
}

const QRawFont& QtTextMetrics::Face(const TFont& font, int face)
{
    return Faces(font).Face(face);
}

int QtTextMetrics::Ascent(const TFont& font)
{
    return Faces(font).Ascent();
}

std::vector<QRectF> QtTextMetrics::Decorations(const TFont& font, int x, int baseline, int width)
{
    std::vector<QRectF> bars;
    if (!(font.Style & (fsUnderline | fsStrikeOut)))
        return bars;
    const QRawFont& face = Face(font, 0);
    const double thickness = face.lineThickness();
    if (font.Style & fsUnderline)
        bars.emplace_back(x, baseline + face.underlinePosition() - thickness / 2, width, thickness);
    if (font.Style & fsStrikeOut)
        bars.emplace_back(x, baseline - face.ascent() / 3 - thickness / 2, width, thickness);
    return bars;
}

void QtTextMetrics::DrawTexts(QPainter& painter, const TFont& font, const std::vector<PlacedText>& texts, TextSetting setting)
{
    if (setting == TextSetting::Turned) {
        // Each as it runs across, in a frame turned about its corner.
        for (const PlacedText& text : texts) {
            painter.save();
            painter.translate(text.X, text.Y);
            painter.rotate(90);
            DrawTexts(painter, font, {PlacedText{0, 0, text.Bytes, text.Code, text.Color}}, TextSetting::Across);
            painter.restore();
        }
        return;
    }
    const int ascent = Ascent(font);
    // By face, then colour: one run for all the glyphs of a face in one colour.
    std::map<std::pair<int, TColor>, std::pair<QList<quint32>, QList<QPointF>>> runs;
    std::vector<std::pair<QRectF, TColor>> bars;
    std::vector<Glyph> glyphs;
    for (const PlacedText& text : texts) {
        const TColor color = text.Color.value_or(font.Color);
        glyphs.clear();
        AppendGlyphs(font, *text.Code, text.Bytes, glyphs, setting);
        int pen = text.X;
        for (const Glyph& glyph : glyphs) {
            auto& run = runs[{glyph.Face, color}];
            run.first.append(glyph.Index);
            run.second.append(QPointF(pen, text.Y + ascent));
            pen += glyph.Advance;
        }
        for (const QRectF& bar : Decorations(font, text.X, text.Y + ascent, pen - text.X))
            bars.emplace_back(bar, color);
    }
    painter.save();
    for (const auto& [key, run] : runs) {
        const QRawFont& face = Face(font, key.first);
        const QColor color = QColor::fromRgb(key.second);
        if ((font.Style & fsBold) && !OwnBold(face)) {
            // Made-up bold, as the PDF makes it: each outline filled and stroked a 24th of the
            // size wide.
            QPainterPath outlines;
            for (qsizetype i = 0; i < run.first.size(); ++i)
                outlines.addPath(face.pathForGlyph(run.first[i]).translated(run.second[i]));
            painter.setPen(QPen(color, face.pixelSize() / 24));
            painter.setBrush(color);
            painter.drawPath(outlines);
            continue;
        }
        painter.setPen(color);
        QGlyphRun glyphRun;
        glyphRun.setRawFont(face);
        glyphRun.setGlyphIndexes(run.first);
        glyphRun.setPositions(run.second);
        painter.drawGlyphRun(QPointF(0, 0), glyphRun);
    }
    // Drawn per text: a glyph run's own decoration would span every text in it.
    for (const auto& [bar, color] : bars)
        painter.fillRect(bar, QColor::fromRgb(color));
    painter.restore();
}
