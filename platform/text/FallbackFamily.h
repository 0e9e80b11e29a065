#pragma once
// The face fontconfig picks for a character that the chosen face and the Japanese fallback both
// lack: an installed outline face that has it, never a colour bitmap face (those cannot be drawn
// as outlines or embedded in a PDF).

#include <QString>

// The family of such a face, or an empty string when no installed face has the character.
QString FallbackFamilyFor(char32_t codePoint);

// Puts the installed faces in their order of preference (most of the first search's time), on
// any thread: the font database's thread does it ahead of the first character that needs it.
void SortFallbackFaces();
