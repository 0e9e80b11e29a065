#pragma once
// Plays a recording onto a Qt painter, with the recording's origin at the painter's origin.
// Scale the painter to scale the picture; outlines keep one device pixel (cosmetic pens).

#include "platform/drawing/Metafile.h"

class QPainter;

void Replay(const TMetafile& picture, QPainter& painter);
