#include "ecrans/plateforme/jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace zelvik::ecrans {

namespace {

// Larger than any picture the game holds; a header asking for more is refused before any
// allocation.
constexpr JDIMENSION CoteMax = 8192;

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to
// the setjmp of the one C-style function below, whose frame is still live and owns no C++
// object, so nothing is skipped and no destructor is bypassed.
struct TGestionnaireErreurs {
    jpeg_error_mgr Base;
    std::jmp_buf Retour;
    char Texte[JMSG_LENGTH_MAX];
    bool Avertissement;
};

[[noreturn]] void SortirSurErreur(j_common_ptr info) {
    auto* gestionnaire = reinterpret_cast<TGestionnaireErreurs*>(info->err);
    (*info->err->format_message)(info, gestionnaire->Texte);
    std::longjmp(gestionnaire->Retour, 1);
}

// Warnings (a truncated or damaged stream) would still give a picture; the game wants none.
void NoterMessage(j_common_ptr info, int niveau) {
    auto* gestionnaire = reinterpret_cast<TGestionnaireErreurs*>(info->err);
    if (niveau < 0 && !gestionnaire->Avertissement) {
        gestionnaire->Avertissement = true;
        (*info->err->format_message)(info, gestionnaire->Texte);
    }
}

// Decodes into `image`, sized here from the header. Returns false with the decoder's text in
// gestionnaire->Texte.
bool Decoder(const unsigned char* octets, unsigned long taille, TGestionnaireErreurs* gestionnaire,
             QImage* image) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&gestionnaire->Base);
    gestionnaire->Base.error_exit = SortirSurErreur;
    gestionnaire->Base.emit_message = NoterMessage;
    gestionnaire->Texte[0] = '\0';
    gestionnaire->Avertissement = false;
    if (setjmp(gestionnaire->Retour) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, octets, taille);
    jpeg_read_header(&info, TRUE);
    if (info.image_width > CoteMax || info.image_height > CoteMax) {
        std::snprintf(gestionnaire->Texte, sizeof gestionnaire->Texte, "Image trop grande");
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    QImage::Format_RGB888);
    if (image->isNull() || info.output_components != 3) {
        std::snprintf(gestionnaire->Texte, sizeof gestionnaire->Texte, "Image JPEG inutilisable");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW ligne = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &ligne, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !gestionnaire->Avertissement;
}

} // namespace

TJpegDecode DecoderJpeg(std::span<const std::byte> octets) {
    TJpegDecode resultat;
    if (octets.empty()) {
        resultat.Erreur = "Image JPEG vide";
        return resultat;
    }
    TGestionnaireErreurs gestionnaire{};
    QImage image;
    if (!Decoder(reinterpret_cast<const unsigned char*>(octets.data()),
                 static_cast<unsigned long>(octets.size()), &gestionnaire, &image)) {
        resultat.Erreur = gestionnaire.Texte;
        return resultat;
    }
    resultat.Image = image.convertToFormat(QImage::Format_RGB32);
    return resultat;
}

} // namespace zelvik::ecrans
