// stb_image's public implementation unit in the browser build: pictures
// (web_texture_source) and PNG writing (screenshots). The engine's inflater
// has its own private copy (engine/inflate.cpp).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
