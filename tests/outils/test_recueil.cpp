// The pack: a level file's 18 records as text with their names and hints, read back to the same
// bytes; and what a damaged or hostile pack gets instead of levels.
#include "jeu/etat.h"
#include "jeu/partie.h"
#include "support/niveaux_test.h"
#include "tools/niveaux/niveaux_ouverts.h"
#include "tools/niveaux/recueil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>

namespace zelvik::niveaux {
namespace {

namespace fs = std::filesystem;
using test::NiveauSimple;
using test::TDossierTemp;

using test::LireFichier;

fs::path Livre(const char* nom) {
    // The source tree is named by the environment; without it, the path is taken from the current
    // folder.
    const char* source = std::getenv("ZELVIK_SOURCE");
    return (source ? fs::path(source) : fs::path(".")) / "zelvdata" / nom;
}

// A pack where each level differs from the others by a gift's column and by its name, so that
// levels swapped or shifted by one are noticed. The texts hold what a line format may easily lose:
// accents, an empty line inside the description, and a hint of two lines on level 3 alone.
TRecueil RecueilSimple() {
    TRecueil recueil;
    recueil.Textes.Nom = "Essai";
    recueil.Textes.Auteur = "Zoé Ünal";
    recueil.Textes.Description = "Deux lignes,\n\net une vide entre elles.";
    recueil.Textes.Licence = "CC0";
    for (int i = 1; i <= NbNiveaux; ++i) {
        recueil.Niveaux[i] = NiveauSimple();
        recueil.Niveaux[i].Cadeaux[1].X = static_cast<std::int8_t>(i);
        recueil.Textes.Niveaux[i].Nom = "Niveau « " + std::to_string(i) + " »";
    }
    recueil.Textes.Niveaux[3].Indice = "Brûlez le mur.\nPuis courez.";
    return recueil;
}

// The text of a pack with one line (1-based) replaced.
std::string Remplacer(std::string texte, int ligne, const std::string& par) {
    std::size_t debut = 0;
    for (int n = 1; n < ligne; ++n) {
        debut = texte.find('\n', debut) + 1;
    }
    // The line end itself is kept. An empty replacement thus leaves a blank line and the later
    // numbers do not move, while a replacement with a line end inside pushes them down by one. The
    // line asked for must exist.
    const std::size_t fin = texte.find('\n', debut);
    return texte.replace(debut, fin - debut, par);
}

int LigneDe(const std::string& texte, const std::string& cherche) {
    const auto position = texte.find(cherche);
    EXPECT_NE(position, std::string::npos) << cherche;
    // Counts the line ends before the match, so a match in the first line gives 1, the same
    // numbering as in the messages of the reader.
    return 1 + static_cast<int>(std::count(texte.begin(), texte.begin() + position, '\n'));
}

TEST(Recueil, SesNiveauxEtSesTextesSeRelisent) {
    const TRecueil recueil = RecueilSimple();
    const TRecueilLu lu = LireRecueil(EcrireRecueil(recueil));
    ASSERT_FALSE(lu.Erreur) << lu.Erreur->Texte;
    for (int i = 1; i <= NbNiveaux; ++i) {
        // A fault within one level is not in Erreur, which speaks for the pack as a whole, so both
        // have to be looked at.
        EXPECT_FALSE(lu.Illisibles[i]) << i;
    }
    EXPECT_EQ(lu.Recueil, recueil);
}

// The shipped level file, through a pack and back, byte for byte, by the converter's own code.
TEST(Recueil, LeFichierLivreRevientOctetPourOctet) {
    const std::string livre = LireFichier(Livre("Niveaux.Dat"));
    // The level file is nothing but its records one after the other, so its size is known exactly.
    ASSERT_EQ(livre.size(), TailleNiveau * NbNiveaux);
    TDossierTemp dossier;
    const TNiveauxOuverts dat = OuvrirNiveaux(Livre("Niveaux.Dat"));
    ASSERT_FALSE(dat.Fichier.ErreurLecture);
    EXPECT_FALSE(dat.EstRecueil);
    // The function returns an error or nothing, hence ASSERT_FALSE for success. The same call
    // writes a pack here and the raw records further down, following the name it is given.
    ASSERT_FALSE(EnregistrerNiveaux(dossier.Chemin() / "livre.zelvik", RecueilOuvert(dat)));
    const TNiveauxOuverts recueil = OuvrirNiveaux(dossier.Chemin() / "livre.zelvik");
    ASSERT_FALSE(recueil.Fichier.ErreurLecture) << *recueil.Fichier.ErreurLecture;
    EXPECT_TRUE(recueil.EstRecueil);
    // An opened file can have damaged levels without a reading error, so this is checked apart.
    EXPECT_TRUE(recueil.Fichier.Endommages.empty());
    ASSERT_FALSE(EnregistrerNiveaux(dossier.Chemin() / "Niveaux.Dat", RecueilOuvert(recueil)));
    EXPECT_EQ(LireFichier(dossier.Chemin() / "Niveaux.Dat"), livre);
}

// Every byte of a record comes back, those the game never reads too: random valid levels with
// random unused gift entries and enemy starts, and records of random bytes, which the game
// refuses but a pack must still carry.
TEST(Recueil, DesEnregistrementsAuHasardRestentLesMemes) {
    // A fixed seed: the standard defines the sequence of mt19937, so a failure comes back the same
    // at the next run.
    std::mt19937 alea(20261219);
    // Gives a value from 0 to n - 1; with 256, any byte.
    const auto octet = [&](int n) { return static_cast<std::uint8_t>(alea() % n); };
    for (int tour = 0; tour < 40; ++tour) {
        TRecueil recueil;
        recueil.Textes.Nom = "Hasard " + std::to_string(tour);
        for (int i = 1; i <= NbNiveaux; ++i) {
            TNiveau& niveau = recueil.Niveaux[i];
            // Fills the record through its bytes and not its fields, so that the entries not in
            // use get random contents too.
            auto* octets = reinterpret_cast<std::uint8_t*>(&niveau);
            for (std::size_t k = 0; k < TailleNiveau; ++k) {
                octets[k] = octet(256);
            }
            // Odd rounds keep the raw bytes. Even rounds then get a possible number of gifts, 1 to
            // 20 when the round divides by 4 and none otherwise, and a plan made of known kinds of
            // square. The rest stays random.
            if (tour % 2 == 0) {
                niveau.NbCadeaux = static_cast<std::uint8_t>(tour % 4 == 0 ? 1 + octet(20) : 0);
                for (auto& kind : niveau.Plan.Octets) {
                    kind = static_cast<TTypeCase>(octet(NbTypesCase));
                }
            }
        }
        const TRecueilLu lu = LireRecueil(EcrireRecueil(recueil));
        ASSERT_FALSE(lu.Erreur) << lu.Erreur->Texte;
        for (int i = 1; i <= NbNiveaux; ++i) {
            ASSERT_FALSE(lu.Illisibles[i]) << tour << ", " << i << ": " << lu.Illisibles[i]->Texte;
            // memcmp looks at the whole record byte by byte, so a change in an unused entry fails
            // the test as well.
            ASSERT_EQ(std::memcmp(&lu.Recueil.Niveaux[i], &recueil.Niveaux[i], TailleNiveau), 0)
                << tour << ", " << i;
        }
    }
}

// Texts a pack line cannot hold are made so that the pack still reads back.
TEST(Recueil, LesTextesSontEcritsPourSeRelire) {
    TRecueil recueil = RecueilSimple();
    recueil.Textes.Nom = "Sur\ndeux lignes";
    // Too long for one line of a pack. The word "auteur" and its space take 7 bytes, so
    // LongueurMaxLigne - 7 letters are left and the line is exactly as long as allowed.
    recueil.Textes.Auteur = std::string(LongueurMaxLigne + 10, 'e');
    // The literal is cut in two because a hexadecimal escape takes all the hexadecimal digits that
    // follow, and the "c" of the next word is one. When read back, the control character has
    // become a space, the tab has stayed and the spaces at the end are gone.
    recueil.Textes.Niveaux[1].Nom = "tab\tet\x01"
                                    "contrôle  ";
    recueil.Textes.Niveaux[2].Indice = "pas de l'UTF-8 : \xff";
    const TRecueilLu lu = LireRecueil(EcrireRecueil(recueil));
    ASSERT_FALSE(lu.Erreur) << lu.Erreur->Texte;
    EXPECT_EQ(lu.Recueil.Textes.Nom, "Sur deux lignes");
    EXPECT_EQ(lu.Recueil.Textes.Auteur, std::string(LongueurMaxLigne - 7, 'e'));
    EXPECT_EQ(lu.Recueil.Textes.Niveaux[1].Nom, "tab\tet contrôle");
    // The byte that is not UTF-8 comes back as U+FFFD, the replacement character, whose three
    // bytes these are.
    EXPECT_EQ(lu.Recueil.Textes.Niveaux[2].Indice, "pas de l'UTF-8 : \xEF\xBF\xBD");
    // Whatever is done to the texts, the levels must come through unchanged.
    EXPECT_EQ(lu.Recueil.Niveaux, recueil.Niveaux);
}

// What a pack written by hand may look like: comments, blanks, a byte order mark, CR LF.
TEST(Recueil, UnRecueilEcritAlaMainSeLit) {
    std::string texte = EcrireRecueil(RecueilSimple());
    // The name line becomes a comment line and an indented name, both ending in CR LF: the second
    // takes its line feed from the line replaced. The byte order mark goes before everything,
    // where the first line would otherwise not be recognized.
    texte = "\xEF\xBB\xBF" + Remplacer(texte, 2, "; mon recueil\r\n  nom   Essai  \r");
    const TRecueilLu lu = LireRecueil(texte);
    ASSERT_FALSE(lu.Erreur) << lu.Erreur->Texte;
    EXPECT_EQ(lu.Recueil.Textes.Nom, "Essai");
    EXPECT_EQ(lu.Recueil.Niveaux, RecueilSimple().Niveaux);
}

// Damaged and hostile packs, with the line and the text each gets. A fault in a level's own lines
// makes that level alone unreadable; any other makes the whole pack unreadable.
TEST(Recueil, UnRecueilAbimeDitLaLigneEtLaFaute) {
    const std::string bon = EcrireRecueil(RecueilSimple());
    const int niveau5 = LigneDe(bon, "niveau 5\n");
    const int plan5 = niveau5 + LigneDe(bon.substr(bon.find("niveau 5\n")), "plan\n") - 1;
    // The + 1 keeps the line end before the heading, so the text stops cleanly after the
    // seventeenth level.
    std::string sansFin = bon.substr(0, bon.find("\nniveau 18\n") + 1);
    // A nineteenth heading followed by the text from the first "joueur" on, so that it has a body
    // and the fault is the number of levels.
    std::string dixNeuf = bon + "\nniveau 19\n" + bon.substr(bon.find("joueur"));
    std::string millier;
    for (int k = 0; k < 3000; ++k) {
        // Each heading starts with an empty line. Put in place of level 5, the first of them thus
        // stands one line lower and says 1 where 5 is expected.
        millier += "\nniveau " + std::to_string(k + 1) + "\n";
    }
    struct TCas {
        const char* Quoi;
        std::string Texte;
        int Ligne;          // of the error
        std::string Erreur; // its text, or the start of it
        int Niveau;         // the level alone unreadable; 0 when the whole pack is
    };
    // A line of 0 means that the fault belongs to the file as a whole. Columns count bytes from 1:
    // in "auteur Zo\xe9" the bad byte is the tenth. The null needs the explicit length 8, or the
    // string would end before it. In a plan, the text includes the border, so the tenth character
    // of the second row is the square (8, 0). A missing start has no line of its own and is
    // reported at the level's heading.
    const TCas cas[] = {
        {"vide", "", 0, "fichier vide : ce n'est pas un recueil de niveaux", 0},
        {"autre chose", "GIF89a\n", 1,
         "ce n'est pas un recueil de niveaux (première ligne « zelvik-recueil 1 » attendue)", 0},
        {"version future", Remplacer(bon, 1, "zelvik-recueil 2"), 1,
         "recueil de la version 2 : ce programme lit la version 1", 0},
        {"sans nom", Remplacer(bon, 2, ""), LigneDe(bon, "niveau 1\n"), "le recueil n'a pas de nom",
         0},
        {"mot inconnu en tête", Remplacer(bon, 3, "auteure X"), 3, "mot inconnu « auteure »", 0},
        {"second auteur", Remplacer(bon, 2, "auteur A\nauteur B"), 3, "second « auteur »", 0},
        {"pas de l'UTF-8", Remplacer(bon, 3, "auteur Zo\xe9"), 3,
         "texte qui n'est pas de l'UTF-8 en colonne 10", 0},
        {"UTF-8 trop long", Remplacer(bon, 3, "auteur \xc0\xaf"), 3,
         "texte qui n'est pas de l'UTF-8 en colonne 8", 0},
        {"octet nul", Remplacer(bon, 3, std::string("auteur \0", 8)), 3,
         "caractère de contrôle 0 en colonne 8", 0},
        {"ligne immense", Remplacer(bon, 3, "auteur " + std::string(100000, 'x')), 3,
         "ligne de 100007 octets, au-delà de 4096", 0},
        {"fichier immense", bon + std::string(TailleMaxRecueil, ';'), 0,
         "fichier de plus de 1024 Kio", 0},
        {"niveau manquant", Remplacer(bon, niveau5, "niveau 6"), niveau5, "attendu « niveau 5 »",
         0},
        {"dix-sept niveaux", sansFin, LigneDe(bon, "niveau 18\n") - 1,
         "le recueil a 17 niveaux au lieu de 18", 0},
        {"dix-neuf niveaux", dixNeuf, LigneDe(dixNeuf, "niveau 19\n"), "plus de 18 niveaux", 0},
        {"des milliers de niveaux", Remplacer(bon, niveau5, millier), niveau5 + 1,
         "attendu « niveau 5 »", 0},
        {"plan trop court", Remplacer(bon, plan5 + 3, "###"), plan5 + 3,
         "une ligne du plan a 22 caractères, pas 3", 5},
        {"case inconnue", Remplacer(bon, plan5 + 2, "#........?...........#"), plan5 + 2,
         "plan : caractère inconnu '?' en (8, 0)", 5},
        {"mot inconnu dans un niveau", Remplacer(bon, niveau5 + 2, "sauter 1 1"), niveau5 + 2,
         "mot inconnu « sauter »", 5},
        {"second nom d'un niveau", Remplacer(bon, niveau5 + 1, "nom A\nnom B"), niveau5 + 2,
         "second « nom »", 5},
        {"départ manquant", Remplacer(bon, niveau5 + 2, ""), niveau5, "pas de départ du joueur", 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        const TRecueilLu lu = LireRecueil(c.Texte);
        const std::optional<TErreurSource>& erreur =
            c.Niveau == 0 ? lu.Erreur : lu.Illisibles[c.Niveau];
        ASSERT_TRUE(erreur);
        EXPECT_EQ(erreur->Ligne, c.Ligne);
        // Compared over the length of the expected text, so a case may give only the start of a
        // message.
        EXPECT_EQ(erreur->Texte.substr(0, c.Erreur.size()), c.Erreur);
        if (c.Niveau != 0) {
            // A fault in level 5 must leave the pack readable, mark no other level, and give the
            // other seventeen back unchanged.
            ASSERT_FALSE(lu.Erreur);
            for (int i = 1; i <= NbNiveaux; ++i) {
                EXPECT_EQ(static_cast<bool>(lu.Illisibles[i]), i == c.Niveau) << i;
                if (i != c.Niveau) {
                    EXPECT_EQ(lu.Recueil.Niveaux[i], RecueilSimple().Niveaux[i]) << i;
                }
            }
        }
    }
}

// What stands in place of a pack file is refused at once, never waited on.
TEST(Recueil, CeQuiNestPasUnFichierEstRefuse) {
    TDossierTemp dossier;
    // A named pipe without a writer: an ordinary open for reading would wait for one indefinitely,
    // which is why the opening below goes through SansBloquerSurFifo.
    ASSERT_EQ(::mkfifo((dossier.Chemin() / "fifo.zelvik").c_str(), 0600), 0);
    fs::create_directory(dossier.Chemin() / "dossier.zelvik");
    dossier.Ecrire("gros.zelvik", std::string(TailleMaxRecueil + 1, 'x'));
    // The same pipe under the name of a level file, because names not ending in .zelvik are read
    // in the other format.
    ASSERT_EQ(::mkfifo((dossier.Chemin() / "fifo.Dat").c_str(), 0600), 0);
    for (const char* nom :
         {"fifo.zelvik", "dossier.zelvik", "gros.zelvik", "absent.zelvik", "fifo.Dat"}) {
        SCOPED_TRACE(nom);
        TNiveauxOuverts ouverts;
        test::SansBloquerSurFifo(dossier.Chemin() / nom,
                                 [&] { ouverts = OuvrirNiveaux(dossier.Chemin() / nom); });
        ASSERT_TRUE(ouverts.Fichier.ErreurLecture);
        EXPECT_FALSE(ouverts.Fichier.ErreurLecture->empty());
        TEtatJeu etat;
        // The game loads by its own function, so the refusal is checked there too and not just in
        // the tools.
        EXPECT_FALSE(ChargerNiveauxJeu(dossier.Chemin() / nom, etat).Jouables);
    }
}

// In the game, a level that could not be read is refused when it starts, with its line; the
// levels before it play.
TEST(Recueil, LeJeuRefuseSeulLeNiveauIllisible) {
    const std::string bon = EcrireRecueil(RecueilSimple());
    const int niveau2 = LigneDe(bon, "niveau 2\n");
    TDossierTemp dossier;
    // The second line after a level's heading is the player's start. It is left with one number
    // instead of two, which spoils level 2 and nothing else.
    dossier.Ecrire("abime.zelvik", Remplacer(bon, niveau2 + 2, "joueur 1"));
    const TNiveauxOuverts ouverts = OuvrirNiveaux(dossier.Chemin() / "abime.zelvik");
    ASSERT_FALSE(ouverts.Fichier.ErreurLecture);
    ASSERT_EQ(ouverts.Fichier.Endommages.size(), 1u);
    EXPECT_EQ(ouverts.Fichier.Endommages[0],
              "Niveau 2 endommagé : ligne " + std::to_string(niveau2 + 2) +
                  " : « joueur » attend deux nombres, la colonne X et la ligne Y.");
    TEtatJeu etat;
    // The pack counts as playable although one of its levels is not.
    ASSERT_TRUE(ChargerNiveauxJeu(dossier.Chemin() / "abime.zelvik", etat).Jouables);
    // 0 stands for a level that was read; for level 2 the game keeps the line of the fault, to be
    // told when that level starts.
    EXPECT_EQ(etat.LignesIllisibles[1], 0);
    EXPECT_EQ(etat.LignesIllisibles[2], niveau2 + 2);
    EXPECT_EQ(etat.Niveaux[1], RecueilSimple().Niveaux[1]);
}

TEST(Recueil, SonNomLeDit) {
    EXPECT_TRUE(EstCheminRecueil("a/b.zelvik"));
    // The ending is compared without regard to case, and it must be an ending: the bare word
    // "zelvik" below, with no dot, does not count.
    EXPECT_TRUE(EstCheminRecueil("B.ZELVIK"));
    EXPECT_FALSE(EstCheminRecueil("zelvdata/Niveaux.Dat"));
    EXPECT_FALSE(EstCheminRecueil("zelvik"));
}

} // namespace
} // namespace zelvik::niveaux
