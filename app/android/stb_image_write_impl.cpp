// stb_image_write's one implementation unit in the library (the driver's
// screenshots).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
