#include "platform/pdf/PdfPages.h"

#include "platform/Units.h"
#include "platform/pdf/PdfPageContent.h"

#include <QDateTime>

#include <algorithm>
#include <cstdint>

namespace {

// A title as a reader shows it in a line of its own: each control character (a file name may
// hold a tab, a line break or a terminal's escape sequence) a blank.
QString ShownTitle(QString title)
{
    for (QChar& unit : title) {
        if (unit.unicode() < 0x20 || (unit.unicode() >= 0x7F && unit.unicode() <= 0x9F))
            unit = QLatin1Char(' ');
    }
    return title;
}

} // namespace

PdfPages::PdfPages(QFileDevice& file, const PdfPaper& paper, const QString& title)
    : title_(ShownTitle(title)), file_(file), pagesObject_(file_.Reserve()), resourcesObject_(file_.Reserve())
{
    const double pointsPerPixelX = static_cast<double>(PointsPerInch) / paper.DotsPerInchX;
    const double pointsPerPixelY = static_cast<double>(PointsPerInch) / paper.DotsPerInchY;
    const double paperHeight = paper.Height * pointsPerPixelY;
    mediaBox_ = "[0 0 " + Pdf::Number(paper.Width * pointsPerPixelX) + ' ' + Pdf::Number(paperHeight) + ']';
    pageSetup_ = Pdf::Number(pointsPerPixelX, 8) + " 0 0 " + Pdf::Number(-pointsPerPixelY, 8) + ' ' +
                 Pdf::Number(paper.PrintableLeft * pointsPerPixelX) + ' ' +
                 Pdf::Number(paperHeight - paper.PrintableTop * pointsPerPixelY) + " cm\n";
}

void PdfPages::AddPage(const TMetafile& page)
{
    // The stream goes to the writing thread; the next page's is about as long as this one's.
    std::string content;
    content.reserve(contentSize_ + contentSize_ / 4);
    content = pageSetup_;
    AppendPageContent(page, fonts_, content);
    contentSize_ = content.size();
    const int contents = file_.Reserve();
    file_.WriteStream(contents, "", std::move(content));
    const int pageObject = file_.Reserve();
    file_.WriteObject(pageObject, "<< /Type /Page /Parent " + Pdf::Reference(pagesObject_) + " /Contents " +
                                      Pdf::Reference(contents) + " >>");
    pageObjects_.push_back(pageObject);
}

void PdfPages::BeginPart(const QString& title)
{
    outline_.push_back({ShownTitle(title), pageObjects_.size(), 1});
    parts_ = true;
}

void PdfPages::MarkHeading(int level, const QString& title)
{
    outline_.push_back({ShownTitle(title), pageObjects_.size(), std::max(1, level) + (parts_ ? 1 : 0)});
}

void PdfPages::Finish()
{
    fonts_.Write(file_, resourcesObject_);
    std::string kids;
    for (int page : pageObjects_)
        kids += Pdf::Reference(page) + ' ';
    // Every page inherits the paper and the resources from here.
    file_.WriteObject(pagesObject_, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageObjects_.size()) +
                                        " /MediaBox " + mediaBox_ + " /Resources " + Pdf::Reference(resourcesObject_) + " >>");
    // The outline: its entries in order, each leading to its first page, each under the last
    // one before it of a smaller depth; every one open.
    std::string outline;
    if (!outline_.empty() && !pageObjects_.empty()) {
        const int outlines = file_.Reserve();
        const size_t count = outline_.size();
        std::vector<int> items;
        for (size_t i = 0; i < count; ++i)
            items.push_back(file_.Reserve());
        constexpr size_t None = SIZE_MAX; // the outline's own root
        std::vector<size_t> parent(count, None);
        std::vector<size_t> previous(count, None);
        std::vector<size_t> next(count, None);
        std::vector<size_t> first(count, None);
        std::vector<size_t> last(count, None);
        std::vector<int> descendants(count, 0);
        size_t rootFirst = None;
        size_t rootLast = None;
        std::vector<size_t> open; // the entries the next one may go under, shallowest first
        for (size_t i = 0; i < count; ++i) {
            while (!open.empty() && outline_[open.back()].Depth >= outline_[i].Depth)
                open.pop_back();
            parent[i] = open.empty() ? None : open.back();
            size_t& siblingsLast = parent[i] == None ? rootLast : last[parent[i]];
            size_t& siblingsFirst = parent[i] == None ? rootFirst : first[parent[i]];
            if (siblingsLast != None) {
                next[siblingsLast] = i;
                previous[i] = siblingsLast;
            } else {
                siblingsFirst = i;
            }
            siblingsLast = i;
            for (size_t up = parent[i]; up != None; up = parent[up])
                ++descendants[up];
            open.push_back(i);
        }
        auto reference = [&](size_t i) { return i == None ? Pdf::Reference(outlines) : Pdf::Reference(items[i]); };
        for (size_t i = 0; i < count; ++i) {
            const size_t page = std::min(outline_[i].FirstPage, pageObjects_.size() - 1);
            std::string entry = "<< /Title " + Pdf::TextString(outline_[i].Title) + " /Parent " + reference(parent[i]) +
                                " /Dest [" + Pdf::Reference(pageObjects_[page]) + " /Fit]";
            if (previous[i] != None)
                entry += " /Prev " + reference(previous[i]);
            if (next[i] != None)
                entry += " /Next " + reference(next[i]);
            if (first[i] != None)
                entry += " /First " + reference(first[i]) + " /Last " + reference(last[i]) + " /Count " +
                         std::to_string(descendants[i]);
            file_.WriteObject(items[i], entry + " >>");
        }
        file_.WriteObject(outlines, "<< /Type /Outlines /First " + reference(rootFirst) + " /Last " + reference(rootLast) +
                                        " /Count " + std::to_string(count) + " >>");
        outline = " /Outlines " + Pdf::Reference(outlines) + " /PageMode /UseOutlines";
    }
    const int catalog = file_.Reserve();
    file_.WriteObject(catalog, "<< /Type /Catalog /Pages " + Pdf::Reference(pagesObject_) + outline + " >>");
    const int info = file_.Reserve();
    file_.WriteObject(info, "<< /Title " + Pdf::TextString(title_) + " /Creator (Kamiview) /Producer (Kamiview) /CreationDate (" +
                                Pdf::Date(QDateTime::currentDateTime()) + ") >>");
    file_.Finish(catalog, info);
}
