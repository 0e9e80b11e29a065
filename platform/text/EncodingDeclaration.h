#pragma once
// The encoding a file declares for the editors that wrote it: Emacs reads "coding: NAME" in its
// first two lines ("-*- coding: euc-jp -*-", "# -*- coding: utf-8 -*-", Python's "# coding=...");
// vim reads "fileencoding=NAME" or "fenc=NAME" in a modeline ("vim: set fenc=sjis :") in its first
// or last five lines.  Both are ASCII in every encoding that could be declared this way.

#include <string>
#include <string_view>

// The name declared, as written (an editor's name, not yet checked against the encodings the
// program knows); empty when the file declares none.  Emacs's declaration wins over vim's.
std::string DeclaredEncodingName(std::string_view bytes);
