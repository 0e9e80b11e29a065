#pragma once
// The installed file a face was read from, found through fontconfig and mapped by HarfBuzz, so
// that the face's tables are read where they lie instead of copied out through Qt: a Japanese
// face's outlines are megabytes, and a PDF of one page reads only a few of them.

#include <QRawFont>

struct hb_face_t;

// A HarfBuzz face of the file (a collection's face by its index) whose tables are `face`'s; the
// caller destroys it.  nullptr when no installed file has a face with the same head and OS/2
// tables: a face made from bytes in memory, a file fontconfig does not list, an instance of a
// variable face.
hb_face_t* FaceFromFile(const QRawFont& face);
