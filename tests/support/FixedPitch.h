#pragma once
// Fixed-pitch text metrics for exact layout arithmetic: every byte is one unit wide (or a set
// width), every cell the same height, whatever the font.

#include "platform/text/TextMetrics.h"

#include <memory>

class FixedPitchMetrics : public TextMetrics {
public:
    explicit FixedPitchMetrics(int byteWidth = 1, int height = 1) : byteWidth_(byteWidth), height_(height), widths_(byteWidth) {}
    int TextWidth(const TFont&, const CodePage&, std::string_view bytes) override
    {
        return static_cast<int>(bytes.size()) * byteWidth_;
    }
    int TextHeight(const TFont&) override { return height_; }
    CharWidths* WidthsOf(const TFont&, const CodePage&) override { return &widths_; }

private:
    class Widths : public CharWidths {
    public:
        explicit Widths(int byteWidth) : byteWidth_(byteWidth) {}

    protected:
        int Measure(std::string_view character) override { return static_cast<int>(character.size()) * byteWidth_; }

    private:
        int byteWidth_;
    };

    int byteWidth_;
    int height_;
    Widths widths_;
};

// Installs fixed-pitch metrics for the life of the object.
class ScopedFixedPitch {
public:
    explicit ScopedFixedPitch(int byteWidth = 1, int height = 1)
    {
        TextMetrics::SetCurrent(std::make_shared<FixedPitchMetrics>(byteWidth, height));
    }
    ~ScopedFixedPitch() { TextMetrics::SetCurrent(nullptr); }
    ScopedFixedPitch(const ScopedFixedPitch&) = delete;
    ScopedFixedPitch& operator=(const ScopedFixedPitch&) = delete;
};
