#pragma once
// fontconfig's and HarfBuzz's objects, freed with their owners.

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <memory>

template <typename T, void (*Destroy)(T*)>
struct HandleDeleter {
    void operator()(T* object) const { Destroy(object); }
};

using FcPatternHandle = std::unique_ptr<FcPattern, HandleDeleter<FcPattern, FcPatternDestroy>>;
using FcObjectSetHandle = std::unique_ptr<FcObjectSet, HandleDeleter<FcObjectSet, FcObjectSetDestroy>>;
using FcFontSetHandle = std::unique_ptr<FcFontSet, HandleDeleter<FcFontSet, FcFontSetDestroy>>;
using HbBlob = std::unique_ptr<hb_blob_t, HandleDeleter<hb_blob_t, hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, HandleDeleter<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, HandleDeleter<hb_font_t, hb_font_destroy>>;
using HbBuffer = std::unique_ptr<hb_buffer_t, HandleDeleter<hb_buffer_t, hb_buffer_destroy>>;
