#pragma once
// The paper a PDF's pages are made for, in printer pixels.

struct PdfPaper {
    int DotsPerInchX = 0;
    int DotsPerInchY = 0;
    int Width = 0;
    int Height = 0;
    int PrintableLeft = 0; // where each page recording's origin lies
    int PrintableTop = 0;
};
