// A recorded game: its digest, its format read back and refused when damaged, the recorder and
// what the folder keeps, and the simulator replaying it.
#include "tools/partie/enregistrement.h"
#include "tools/partie/enregistreur.h"
#include "tools/partie/sha256.h"
#include "tools/sim/simulation.h"

#include "jeu/etat.h"
#include "support/niveaux_test.h"
#include "support/simulation_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zelvik::partie {
namespace {

using test::TDossierTemp;

// The result is a view, not a copy: it points into the caller's characters and is good only as
// long as they live. Taking substr of a string_view keeps pointing at the same text, so the pieces
// fed below need no storage of their own.
std::span<const std::byte> Octets(std::string_view texte) {
    return std::as_bytes(std::span(texte.data(), texte.size()));
}

TEST(Sha256, LesVecteursConnus) {
    // Declared before the table because the table's string_view points into it.
    const std::string million(1'000'000, 'a');
    const std::pair<std::string_view, std::string_view> cas[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [texte, empreinte] : cas) {
        EXPECT_EQ(Sha256Hex(Octets(texte)), empreinte) << texte.size() << " bytes";
        // Fed in uneven pieces, across the block boundaries.
        TSha256 sha;
        // SHA-256 works on blocks of 64 bytes, and 37 does not divide 64, so the second piece
        // (bytes 37 to 73) already straddles a boundary. The 56-byte text goes in as 37 then 19
        // bytes, the million as 27027 full pieces and a last one of a single byte. For the empty
        // text the loop does not run, and Terminer must still give the digest of nothing.
        for (std::size_t debut = 0; debut < texte.size(); debut += 37) {
            sha.Ajouter(Octets(texte.substr(debut, 37)));
        }
        EXPECT_EQ(EnHexadecimal(sha.Terminer()), empreinte);
    }
}

TEST(Sha256, UnFichierSeulementOrdinaireEtDeTailleRaisonnable) {
    TDossierTemp dossier;
    dossier.Ecrire("abc", "abc");
    EXPECT_EQ(Sha256Fichier(dossier.Chemin() / "abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The second argument is the largest size accepted: three bytes against a limit of two give no
    // digest, not the digest of a truncated read.
    EXPECT_EQ(Sha256Fichier(dossier.Chemin() / "abc", 2), std::nullopt);
    // A device that never ends: reading it to the end would hang the test, so a result at all
    // shows that it was turned away.
    EXPECT_EQ(Sha256Fichier("/dev/zero"), std::nullopt);
    EXPECT_EQ(Sha256Fichier(dossier.Chemin()), std::nullopt);
    EXPECT_EQ(Sha256Fichier(dossier.Chemin() / "absent"), std::nullopt);
}

// The header shared by the recorder and reader tests. Valide spells out the same values as text
// and is compared with this header, so a value changed here must be changed there too.
TEntete EnteteEssai() {
    TEntete e;
    e.Date = "2026-12-19T03:52:10Z";
    e.Graine = 42;
    e.Pas = 7;
    // Written in the file as the word "normal", not as a number; the replay tests below pair the
    // factor 1 with "hard".
    e.FacteurDifficulte = 4;
    e.NbEnnemis = 2;
    e.Vitesse = 2;
    e.Niveau = 1;
    e.FichierNiveaux = "/x/Niveaux.Dat";
    e.Sha256 = std::string(64, 'a');
    return e;
}

// Binary mode keeps the line ends as they are on disk, which the exact comparisons of the file's
// tail depend on. A file that cannot be opened gives an empty string.
std::string TexteLu(const std::filesystem::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), {}};
}

TEST(Enregistreur, CeQuIlEcritSeRelitTelQuel) {
    TDossierTemp dossier;
    std::ostringstream erreurs;
    TEnregistreur enregistreur(&erreurs);
    ASSERT_TRUE(enregistreur.Commencer(EnteteEssai(), dossier.Chemin() / "parties"));
    std::string touches;
    for (int t = 0; t < 170; ++t) {
        // The eleven key characters in turn, so that 170 keys go through the whole alphabet
        // fifteen times and start a sixteenth round.
        const char c = ".LURDFlurdA"[t % 11];
        touches += c;
        enregistreur.NoterTouche(c);
        if (t == 100) {
            // Called after key 100 is noted, so 101 keys stand before the help mark and 170 - 101
            // = 69 after it.
            enregistreur.MarquerAide();
        }
        // Every key is on disk as soon as it is noted.
        if (t == 120) {
            // Read while the recorder is still open: the file must already end with the key
            // itself, with no line end after it and nothing held back in a buffer.
            EXPECT_TRUE(TexteLu(enregistreur.Chemin()).ends_with(c));
        }
    }
    // Kept as a copy because the file is read back after the recording has ended.
    const auto chemin = enregistreur.Chemin();
    // The name comes from the header's date: the T becomes an underscore, the colons become
    // hyphens and the Z is dropped.
    EXPECT_EQ(chemin.filename(), "2026-12-19_03-52-10.partie");
    // Only the outcome, the level and the lives are given. The number of ticks is the recorder's
    // own count of the keys noted, 170 here.
    enregistreur.Terminer(TIssue::Perdue, 3, 0);
    EXPECT_FALSE(enregistreur.Actif());
    EXPECT_EQ(erreurs.str(), "");

    const auto lu = LireFichierPartie(chemin);
    // The reader returns either a game or the reason for refusing it. The message after << is
    // evaluated only if the assertion fails, so std::get<std::string> is not called on a variant
    // that holds a game.
    ASSERT_TRUE(std::holds_alternative<TPartie>(lu)) << std::get<std::string>(lu);
    const TPartie attendu{EnteteEssai(), touches, true, TFin{TIssue::Perdue, 3, 0, 170}};
    EXPECT_EQ(std::get<TPartie>(lu), attendu);
    // The help mark breaks the run of keys and stands on a line of its own; the 69 keys noted
    // after it, from index 101 on, follow on a new line, and then comes the end.
    EXPECT_TRUE(TexteLu(chemin).ends_with("\naide\n" + touches.substr(101, 69) +
                                          "\nfin perdue niveau 3 vies 0 tours 170\n"));

    // A second game in the same second gets a file of its own.
    TEnregistreur autre(&erreurs);
    ASSERT_TRUE(autre.Commencer(EnteteEssai(), dossier.Chemin() / "parties"));
    // Same header, same folder: the name is already taken, so a _2 is added and the first game is
    // left as it was.
    EXPECT_EQ(autre.Chemin().filename(), "2026-12-19_03-52-10_2.partie");
}

TEST(Enregistreur, UnDossierQuiNePeutPasEtreEcritCouteLEnregistrementSeulement) {
    TDossierTemp dossier;
    dossier.Ecrire("occupe", "un fichier, pas un dossier");
    std::ostringstream erreurs;
    TEnregistreur enregistreur(&erreurs);
    // A plain file stands where a folder is needed, so the path below it cannot be created,
    // whatever rights the test runs with.
    EXPECT_FALSE(enregistreur.Commencer(EnteteEssai(), dossier.Chemin() / "occupe" / "parties"));
    // The game plays on without knowing that there is no recording, so both calls must do nothing
    // after a failed start, and must not add a second message either.
    enregistreur.NoterTouche('R');
    enregistreur.Terminer(TIssue::Fermee, 1, 5);
    EXPECT_FALSE(enregistreur.Actif());
    const std::string texte = erreurs.str();
    EXPECT_TRUE(texte.starts_with("zelvik : la partie ne sera pas enregistrée dans ")) << texte;
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'), 1) << "one line";
}

TEST(Enregistreur, LeDossierDesPartiesSuitXdg) {
    const char* avant = std::getenv("XDG_DATA_HOME");
    // Copied into a string before the first setenv, because a later setenv may invalidate the
    // pointer that getenv returned. After this, the pointer serves only to tell whether the
    // variable was set at all.
    const std::string sauve = avant ? avant : "";
    const std::string maison = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/donnees", 1);
    EXPECT_EQ(DossierParties(), std::filesystem::path("/tmp/donnees/zelvik/parties"));
    setenv("XDG_DATA_HOME", "relatif", 1); // ignored, as the XDG rules say
    // With the relative path ignored, the folder must be derived from HOME, so HOME is given a
    // known value.
    setenv("HOME", "/home/joueur", 1);
    EXPECT_EQ(DossierParties(), std::filesystem::path("/home/joueur/.local/share/zelvik/parties"));
    // The checks above are EXPECT and not ASSERT, so a failure does not leave the function before
    // the environment is put back for the other tests of the process.
    setenv("HOME", maison.c_str(), 1);
    if (avant) {
        setenv("XDG_DATA_HOME", sauve.c_str(), 1);
    } else {
        // A variable that was not set is removed again, not left empty.
        unsetenv("XDG_DATA_HOME");
    }
}

// The smallest complete record. The refusals below quote its line numbers: 1 is the version, 3
// graine, 8 niveau, 10 sha256, 11 touches, 12 the keys and 13 the end. A line added or moved here
// shifts them.
const std::string Valide = "zelvik-partie 1\n"
                           "date 2026-12-19T03:52:10Z\n"
                           "graine 42\n"
                           "pas 7\n"
                           "type normal\n"
                           "ennemis 2\n"
                           "vitesse 2\n"
                           "niveau 1\n"
                           "niveaux /x/Niveaux.Dat\n"
                           "sha256 " +
                           std::string(64, 'a') +
                           "\n"
                           "touches\n"
                           "RRLL.\n"
                           "fin fermee niveau 1 vies 5 tours 5\n";

std::string Remplacer(std::string texte, std::string_view avant, std::string_view apres) {
    const auto ou = texte.find(avant);
    // EXPECT, since ASSERT returns without a value and needs a void function. A pattern that is
    // not found is reported here, and then replace throws std::out_of_range.
    EXPECT_NE(ou, std::string::npos) << avant;
    return texte.replace(ou, avant.size(), apres);
}

// Keeps the text up to and including the first occurrence of the marker, as if the writing had
// stopped right there.
std::string Couper(std::string_view apres) {
    return Valide.substr(0, Valide.find(apres) + apres.size());
}

TEST(Enregistrement, UnEnregistrementValide) {
    const auto lu = LirePartie(Valide);
    ASSERT_TRUE(std::holds_alternative<TPartie>(lu)) << std::get<std::string>(lu);
    const TPartie& partie = std::get<TPartie>(lu);
    EXPECT_EQ(partie.Entete, EnteteEssai());
    EXPECT_EQ(partie.Touches, "RRLL.");
    EXPECT_FALSE(partie.Aide);
    // The fields are outcome, level, lives and ticks. The parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(partie.Fin, (TFin{TIssue::Fermee, 1, 5, 5}));

    // A game whose program was stopped has no end: it replays as far as it goes.
    const auto coupe = LirePartie(Couper("touches\nRRL"));
    ASSERT_TRUE(std::holds_alternative<TPartie>(coupe)) << std::get<std::string>(coupe);
    EXPECT_EQ(std::get<TPartie>(coupe).Touches, "RRL");
    // A missing end is told apart from any stated one: the reader leaves the optional empty and
    // does not make up an outcome from the keys.
    EXPECT_EQ(std::get<TPartie>(coupe).Fin, std::nullopt);
    // Written on another system, with its line ends.
    EXPECT_TRUE(std::holds_alternative<TPartie>(LirePartie(Remplacer(Valide, "\n", "\r\n"))));
}

TEST(Enregistrement, LesEnregistrementsAbimesSontRefusesEnDisantPourquoi) {
    // The tail shared by the two messages about an unknown key.
    const std::string alphabet = " inconnue (. L U R D F l u r d A).";
    // Each text departs from the valid record in one place, so the message can have one cause.
    // Numbers sit just past their bounds: 4294967296 is one more than 32 bits hold, 5 enemies
    // against 4, level 19 against 18. Removing one "a" from the digest leaves 63, of which the
    // message quotes the first 40.
    const std::pair<std::string, std::string> cas[] = {
        {"", "l'enregistrement est vide."},
        {"bonjour\n", "ce n'est pas un enregistrement de partie (la première ligne devrait être "
                      "« zelvik-partie 1 »)."},
        {Remplacer(Valide, "partie 1", "partie 2"),
         "enregistrement de version 2 : ce jeu lit les versions 1 à 1, il faut un jeu plus "
         "récent."},
        {Remplacer(Valide, "partie 1", "partie x"), "ligne 1 : version « x » inconnue."},
        {Couper("type normal\n"), "l'enregistrement s'arrête avant la ligne « ennemis »."},
        {Couper(std::string(64, 'a') + "\n"),
         "l'enregistrement s'arrête avant la ligne « touches »."},
        {Remplacer(Valide, "graine 42", "semence 42"),
         "ligne 3 : « graine … » attendue, pas « semence 42 »."},
        {Remplacer(Valide, "graine 42", "graine 4294967296"),
         "ligne 3 : graine attend un entier de 0 à 4294967295, pas « 4294967296 »."},
        {Remplacer(Valide, "pas 7", "pas 100000001"),
         "ligne 4 : pas attend un entier de 0 à 100000000, pas « 100000001 »."},
        {Remplacer(Valide, "type normal", "type ardue"),
         "ligne 5 : type attend facile, normal ou ardu, pas « ardue »."},
        {Remplacer(Valide, "ennemis 2", "ennemis 5"),
         "ligne 6 : ennemis attend un nombre de 1 à 4, pas « 5 »."},
        {Remplacer(Valide, "vitesse 2", "vitesse -1"),
         "ligne 7 : vitesse attend une position de 0 à 4, pas « -1 »."},
        {Remplacer(Valide, "niveau 1\n", "niveau 19\n"),
         "ligne 8 : niveau attend un niveau de 1 à 18, pas « 19 »."},
        {Remplacer(Valide, "sha256 a", "sha256 "),
         "ligne 10 : sha256 attend 64 chiffres hexadécimaux, pas « " + std::string(40, 'a') +
             " »."},
        {Remplacer(Valide, "RRLL.", "RRxL."), "ligne 12 : touche « x » en colonne 3" + alphabet},
        {Remplacer(Valide, "RRLL.", "RR\aL."),
         "ligne 12 : touche l'octet 0x07 en colonne 3" + alphabet},
        {Remplacer(Valide, "RRLL.\n", "RRLL.\n\n"), "ligne 13 : ligne vide parmi les touches."},
        {Remplacer(Valide, "tours 5", "tours 6"),
         "ligne 13 : la fin annonce 6 tours, l'enregistrement en contient 5."},
        {Remplacer(Valide, "fin fermee", "fin partie"),
         "ligne 13 : issue « partie » inconnue (perdue, gagnee ou fermee)."},
        {Remplacer(Valide, "vies 5", "vies 9"),
         "ligne 13 : « fin ISSUE niveau N vies V tours T » attendue, pas « fin fermee niveau 1 "
         "vies 9 tours 5 »."},
        {Valide + "RR\n", "ligne 14 : rien ne doit suivre la fin de la partie."},
    };
    for (const auto& [texte, raison] : cas) {
        const auto lu = LirePartie(texte);
        // ASSERT, because std::get on a record wrongly accepted would throw and hide which text it
        // was.
        ASSERT_TRUE(std::holds_alternative<std::string>(lu)) << texte;
        EXPECT_EQ(std::get<std::string>(lu), raison);
    }
}

TEST(Enregistrement, UnFichierQuiNEnEstPasUn) {
    TDossierTemp dossier;
    EXPECT_EQ(std::get<std::string>(LireFichierPartie(dossier.Chemin() / "absent")),
              "fichier introuvable.");
    EXPECT_EQ(std::get<std::string>(LireFichierPartie(dossier.Chemin())),
              "ce n'est pas un fichier ordinaire.");
    // Refused for what it is, before its size matters: the message is the one a folder gets, not
    // the one about a file too big.
    EXPECT_EQ(std::get<std::string>(LireFichierPartie("/dev/zero")),
              "ce n'est pas un fichier ordinaire.");
    // One byte over the limit. The filler is a valid key character, and the message must speak of
    // the size, not of the contents.
    dossier.Ecrire("gros.partie", std::string(MaxTailleEnregistrement + 1, '.'));
    EXPECT_EQ(std::get<std::string>(LireFichierPartie(dossier.Chemin() / "gros.partie")),
              "le fichier dépasse 12 Mo : ce n'est pas une partie.");
}

// One record file of the folder: its name gives its place in time.
void EcrireEnregistrement(const TDossierTemp& dossier, int numero, int ennemis, int niveau,
                          std::size_t tours, bool aide = false) {
    // Only the number of enemies changes from one record to the next, so it alone tells the
    // settings apart when the best games are chosen.
    TEntete e = EnteteEssai();
    e.NbEnnemis = ennemis;
    std::string texte = TexteEntete(e) + (aide ? TexteAide() : "");
    texte += std::string(tours, '.') + "\n";
    // The end states as many ticks as there are dots above, because the reader refuses a record
    // whose end and keys disagree.
    texte += TexteFin({TIssue::Perdue, niveau, 0, tours});
    // Pads the number to three digits by dropping the leading 1: 7 gives 1007, then "007". This
    // holds for 0 to 999, and makes the names sort in the order of the numbers.
    std::string chiffres = std::to_string(1000 + numero).substr(1);
    dossier.Ecrire("2026-01-01_00-00-" + chiffres + ".partie", texte);
}

std::vector<int> Restants(const TDossierTemp& dossier) {
    std::vector<int> numeros;
    for (const auto& entree : std::filesystem::directory_iterator(dossier.Chemin())) {
        const std::string nom = entree.path().filename().string();
        // The prefix "2026-01-01_00-00-" is 17 characters long, so the number stands at 17 to 19.
        // Any file that is not a record counts as -1, which lets a test see that it is still
        // there.
        numeros.push_back(nom.ends_with(".partie") ? std::stoi(nom.substr(17, 3)) : -1);
    }
    // A folder is listed in no particular order, so the numbers are sorted before they are
    // compared.
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

TEST(Conservation, LesDernieresEtLesMeilleuresParReglage) {
    TDossierTemp dossier;
    dossier.Ecrire("notes.txt", "not a record: never touched");
    // Old games: the best with one enemy is 2 (level 5 in 30 ticks, beating 1 by its ticks and
    // 4 made with help); with two enemies, 3.
    EcrireEnregistrement(dossier, 1, 1, 5, 40);
    EcrireEnregistrement(dossier, 2, 1, 5, 30);
    EcrireEnregistrement(dossier, 3, 2, 2, 10);
    // Reaches level 9, the highest of all, but with help: if help were not looked at, this game
    // would take the place of number 2.
    EcrireEnregistrement(dossier, 4, 1, 9, 10, true);
    EcrireEnregistrement(dossier, 5, 1, 1, 10);
    for (int k = 6; k < 9; ++k) {
        EcrireEnregistrement(dossier, k, 1, 1, 5);
    }
    // Keeps the three latest, 6, 7 and 8, and the best for each number of enemies, 2 and 3. The
    // games 1, 4 and 5 go, which is the count returned. The second figure is a size that these
    // small files do not reach.
    EXPECT_EQ(Elaguer(dossier.Chemin(), {3, 1'000'000}), 3u);
    EXPECT_EQ(Restants(dossier), (std::vector<int>{-1, 2, 3, 6, 7, 8}));

    // Over the size, the oldest of the latest go first, then the best; the newest stays.
    EXPECT_EQ(Elaguer(dossier.Chemin(), {3, 1}), 4u);
    EXPECT_EQ(Restants(dossier), (std::vector<int>{-1, 8}));
}

} // namespace
} // namespace zelvik::partie

namespace zelvik::sim {
namespace {

using test::TDossierTemp;

using TResultat = test::TResultatSimulation;
// A reference to the function, so that the calls below can use a short name.
constexpr auto& Lancer = test::LancerSimulationCapturee;

std::filesystem::path NiveauxLivres() {
    // Without the variable, the levels are looked for from the current folder, so the test must
    // then be started from the top of the source tree.
    const char* source = std::getenv("ZELVIK_SOURCE");
    return std::filesystem::path(source ? source : ".") / "zelvdata" / "Niveaux.Dat";
}

// Keys that walk, burn and give up a life on the shipped first level, with enemies that draw.
const std::string Touches = std::string(30, 'R') + "rFLLLL" + std::string(20, 'D') + "A" +
                            std::string(40, 'L') + std::string(25, '.');

class Rejeu : public testing::Test {
  protected:
    // Must stay above the path, whose initializer asks it for its folder: members are initialized
    // in the order of their declaration. GoogleTest builds a new fixture for each test, so each
    // one gets a folder of its own.
    TDossierTemp dossier;
    std::filesystem::path partie = dossier.Chemin() / "essai.partie";

    void Ecrire(const std::string& texte) const { dossier.Ecrire("essai.partie", texte); }

    // A record with no end, which is valid: the replay runs through the keys and has no stated
    // outcome to be compared with. The digest is a parameter so that a test can give one that does
    // not match the levels.
    std::string Enregistrement(const std::string& sha) const {
        partie::TEntete e;
        e.Date = "2026-12-19T03:52:10Z";
        e.Graine = 2026;
        e.FacteurDifficulte = 1;
        e.NbEnnemis = 3;
        e.Niveau = 1;
        e.FichierNiveaux = NiveauxLivres().string();
        e.Sha256 = sha;
        return partie::TexteEntete(e) + Touches + "\n";
    }
};

TEST_F(Rejeu, LesMemesLignesQueLesTouchesDonneesALaMain) {
    const std::string sha = *partie::Sha256Fichier(NiveauxLivres());
    Ecrire(Enregistrement(sha));
    // No level file is given, so the simulator takes the path written in the record's header.
    const auto rejeu = Lancer({"--partie", partie.string()});
    ASSERT_EQ(rejeu.Code, 0) << rejeu.Erreurs;
    // The same game spelled out by hand: seed 2026, three enemies, and "hard" for the factor 1 of
    // the header. A setting changed in the fixture must be changed here as well.
    const auto direct = Lancer({NiveauxLivres().string(), "--seed", "2026", "--enemies", "3",
                                "--type", "hard", "--keys", Touches});
    ASSERT_EQ(direct.Code, 0) << direct.Erreurs;
    EXPECT_EQ(rejeu.Sortie, direct.Sortie);
    // Guards the comparison above: two equal outputs would prove little if the keys no longer led
    // to the loss of a life.
    EXPECT_NE(rejeu.Sortie.find("\"lives\":4"), std::string::npos) << "the life given up";

    // The end the record states is checked against the replay.
    Ecrire(Enregistrement(sha) + "fin fermee niveau 1 vies 5 tours " +
           std::to_string(Touches.size()) + "\n");
    // The record itself reads well, since it states 122 ticks for its 122 keys (30 + 6 + 20 + 1 +
    // 40 + 25). The lives differ, 5 stated against 4 replayed, and that shows only once the game
    // has been played.
    const auto ecart = Lancer({"--partie", partie.string()});
    EXPECT_EQ(ecart.Code, 1);
    EXPECT_EQ(ecart.Erreurs, "zelvik-sim : " + partie.string() +
                                 " : la partie rejouée s'arrête au tour 122, niveau 1, 4 vies ; "
                                 "l'enregistrement dit : fermee au tour 122, niveau 1, 5 vies.\n");
}

TEST_F(Rejeu, CeQuiEmpecheDeRejouer) {
    // Well formed, 64 hexadecimal digits, so the reader accepts it and the refusal comes from the
    // comparison with the level file.
    const std::string autre(64, 'b');
    Ecrire(Enregistrement(autre));
    // Serves as the argument of --partie in the last case: a file that exists but is not a record.
    dossier.Ecrire("court.dat", "trop court");
    const std::string sha = *partie::Sha256Fichier(NiveauxLivres());
    const std::string court = (dossier.Chemin() / "court.dat").string();
    const std::string absent = (dossier.Chemin() / "absent.dat").string();
    struct TCas {
        std::vector<std::string> Args;
        int Code;
        std::string Erreur;
    };
    // The second case uses the same record with the foreign digest, yet the message is about the
    // missing file: the levels must be read before their digest can be compared. The messages show
    // the first 12 digits of a digest.
    const TCas cas[] = {
        {{"--partie", partie.string()},
         1,
         "zelvik-sim : la partie " + partie.string() +
             " a été jouée sur d'autres niveaux (sha256 bbbbbbbbbbbb…) que ceux de " +
             NiveauxLivres().string() + " (sha256 " + sha.substr(0, 12) +
             "…) : elle ne peut pas être rejouée.\n"},
        {{"--partie", partie.string(), "--niveaux", absent},
         1,
         "zelvik-sim : " + absent +
             " : fichier de niveaux introuvable ou illisible (donnez-le par --niveaux).\n"},
        {{"--partie", (dossier.Chemin() / "court.dat").string()},
         1,
         "zelvik-sim : " + court +
             " : ce n'est pas un enregistrement de partie (la première ligne devrait être « "
             "zelvik-partie 1 »).\n"},
    };
    for (const auto& c : cas) {
        const auto r = Lancer(c.Args);
        EXPECT_EQ(r.Code, c.Code);
        EXPECT_EQ(r.Erreurs, c.Erreur);
        // A refused replay prints nothing on the normal output, so a program reading it never gets
        // part of a game.
        EXPECT_EQ(r.Sortie, "");
    }
    const auto refus = Lancer({"--partie", partie.string(), "--seed", "3"});
    // A wrong command line ends with 2, a record that cannot be replayed with 1. The seed comes
    // from the record, so giving another beside it is refused and not silently ignored.
    EXPECT_EQ(refus.Code, 2);
    EXPECT_TRUE(
        refus.Erreurs.starts_with("zelvik-sim : avec --partie, seule --niveaux est permise, pas "
                                  "« --seed ».\n"))
        << refus.Erreurs;
}

} // namespace
} // namespace zelvik::sim
