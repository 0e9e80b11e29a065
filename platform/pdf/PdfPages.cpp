#include "platform/pdf/PdfPages.h"

#include "platform/Units.h"
#include "platform/pdf/PdfPageContent.h"

#include <QDateTime>

#include <algorithm>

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
    parts_.push_back({ShownTitle(title), pageObjects_.size()});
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
    // The outline: one entry a part, in order, each leading to its part's first page.
    std::string outline;
    if (!parts_.empty() && !pageObjects_.empty()) {
        const int outlines = file_.Reserve();
        std::vector<int> items;
        for (size_t i = 0; i < parts_.size(); ++i)
            items.push_back(file_.Reserve());
        for (size_t i = 0; i < parts_.size(); ++i) {
            const size_t page = std::min(parts_[i].FirstPage, pageObjects_.size() - 1);
            std::string entry = "<< /Title " + Pdf::TextString(parts_[i].Title) + " /Parent " + Pdf::Reference(outlines) +
                                " /Dest [" + Pdf::Reference(pageObjects_[page]) + " /Fit]";
            if (i > 0)
                entry += " /Prev " + Pdf::Reference(items[i - 1]);
            if (i + 1 < items.size())
                entry += " /Next " + Pdf::Reference(items[i + 1]);
            file_.WriteObject(items[i], entry + " >>");
        }
        file_.WriteObject(outlines, "<< /Type /Outlines /First " + Pdf::Reference(items.front()) + " /Last " +
                                        Pdf::Reference(items.back()) + " /Count " + std::to_string(items.size()) + " >>");
        outline = " /Outlines " + Pdf::Reference(outlines) + " /PageMode /UseOutlines";
    }
    const int catalog = file_.Reserve();
    file_.WriteObject(catalog, "<< /Type /Catalog /Pages " + Pdf::Reference(pagesObject_) + outline + " >>");
    const int info = file_.Reserve();
    file_.WriteObject(info, "<< /Title " + Pdf::TextString(title_) + " /Creator (Kamiview) /Producer (Kamiview) /CreationDate (" +
                                Pdf::Date(QDateTime::currentDateTime()) + ") >>");
    file_.Finish(catalog, info);
}
