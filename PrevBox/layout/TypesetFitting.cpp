/*
 * Chooses a line's end byte from steps already read: the spacing model works in step counts and
 * the line-breaking rules in bytes, with CountEndingAt translating between them.
 */
#include "PrevBox/layout/TypesetFitting.h"

#include "PrevBox/layout/LineBreakRules.h"
#include "platform/text/TextMetrics.h"

#include <algorithm>

size_t TypesetSteps::CountEndingAt(size_t end) const
{
    // Binary search relies on ends added in ascending order; with ends 3, 6, 9, byte 6 gives 2 and
    // byte 7, inside a step, gives 0.
    const auto found = std::lower_bound(Ends.begin(), Ends.end(), end);
    return found != Ends.end() && *found == end ? static_cast<size_t>(found - Ends.begin()) + 1 : 0;
}

size_t TypesetLineEnd(std::string_view line, const CodePage& codePage, int tabSize, const TypesetSteps& steps, int available,
                      int hangRoom, bool kinsoku)
{
    const LineSpacing& spacing = steps.Spacing;
    // Lengths never go down as characters are added, and the line was read only a little past
    // the room: the longest that fits is found from the end.
    size_t natural = spacing.Count();
    // Stopping at one step keeps a too-narrow line advancing; `steps` must not be empty.
    while (natural > 1 && spacing.Natural(natural) > available)
        --natural;
    const size_t fit = steps.Ends[natural - 1];
    if (fit >= line.size() || !kinsoku || BreakAllowedAt(line, fit, codePage))
        return fit;
    const size_t next = NextAllowedBreak(line, fit, steps.Ends.back(), codePage);
    if (next != std::string_view::npos) {
        const size_t squeezed = steps.CountEndingAt(next);
        // A break inside a step, such as a ruby's base, counts 0 and is refused.
        if (squeezed > 0 && spacing.Shortest(squeezed) <= available)
            return next;
    }
    return KinsokuRowEnd(line, fit, codePage, tabSize, [&](size_t end) {
        const size_t count = steps.CountEndingAt(end);
        return count > 0 && spacing.Natural(count) <= available + hangRoom;
    });
}

int LatinWidth(const TCanvas& canvas, PageSamples& samples, std::string_view character)
{
    CharWidths* widths = samples.LatinWidths();
    // Measured with the Latin font explicitly, since the canvas holds the page's face.
    return widths ? SumOfCharacterWidths(*widths, *canvas.Code, character)
                  : TextMetrics::Current().TextWidth(samples.LatinFont(), *canvas.Code, character);
}
