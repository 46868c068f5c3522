#include "ecrans/plateforme/son.h"
#include "support/donnees.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

// The audio is opened once per program, so this check has a program of its own.
TEST(SonSansPeripherique, NoSoundDeviceMeansASilentGameNotAMissingFile) {
    qputenv("SDL_AUDIODRIVER", "peripherique-absent");
    zelvik::test::TDossierTemp dossier;
    dossier.Ecrire("zelvdata/cadeau.wav", OctetsWav(100));

    EXPECT_EQ(OuvrirAudio(), TSortieAudio::Silencieuse);
    TLecteurSon lecteur;
    EXPECT_EQ(lecteur.Ouvrir("zelvdata\\cadeau.wav", dossier.Chemin()), std::nullopt);
    lecteur.Jouer();
    EXPECT_EQ(lecteur.Departs(), 1);
    TLecteurSon absent;
    EXPECT_TRUE(absent.Ouvrir("zelvdata\\toutfini.wav", dossier.Chemin()));
}

} // namespace
} // namespace zelvik::ecrans::test
