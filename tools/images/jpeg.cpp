/*
 * Compresses a canvas into a JPEG held in memory, by feeding libjpeg one RGB row at a time. The
 * library's calls must keep their order: error handler, creation, destination, picture format,
 * defaults, quality, then the rows.
 */
#include "tools/images/jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace zelvik::images {

std::string EncoderJpeg(const TToile& toile, int qualite) {
    jpeg_compress_struct info{};
    jpeg_error_mgr erreurs{};
    info.err = jpeg_std_error(&erreurs);
    jpeg_create_compress(&info);

    unsigned char* tampon = nullptr;
    unsigned long taille = 0;
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed. The
    // pointer and size are final only after jpeg_finish_compress, and the caller must free the
    // buffer.
    jpeg_mem_dest(&info, &tampon, &taille);
    info.image_width = static_cast<JDIMENSION>(toile.Largeur());
    info.image_height = static_cast<JDIMENSION>(toile.Hauteur());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that field must be set first, and the quality
    // after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, qualite, TRUE);
    info.optimize_coding = FALSE;
    jpeg_start_compress(&info, TRUE);

    std::vector<JSAMPLE> ligne(static_cast<std::size_t>(toile.Largeur()) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < toile.Largeur(); ++x) {
            const TCouleur c = toile.Lire(x, y);
            ligne[3 * static_cast<std::size_t>(x)] = c.R;
            ligne[3 * static_cast<std::size_t>(x) + 1] = c.V;
            ligne[3 * static_cast<std::size_t>(x) + 2] = c.B;
        }
        JSAMPROW lignes[] = {ligne.data()};
        jpeg_write_scanlines(&info, lignes, 1);
    }
    jpeg_finish_compress(&info);
    std::string octets(reinterpret_cast<const char*>(tampon), taille);
    jpeg_destroy_compress(&info);
    std::free(tampon);
    return octets;
}

} // namespace zelvik::images
