// The difficulty table: the robot's lines read, the games added up, the goals judged, and the
// heat map's cells coloured by their win rate.
#include "tools/difficulte/carte.h"
#include "tools/difficulte/mesures.h"
#include "tools/difficulte/rapport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zelvik::difficulte {
namespace {

// Builds a game in the field order of TPartie. The defaults, 500 ticks and no life lost, suit
// tests that look at wins alone.
TPartie Partie(int niveau, int ennemis, TTypeJeu type, TIssue issue, int ticks = 500,
               int vies = 0) {
    return {niveau, ennemis, type, issue, ticks, vies};
}

// `gagnees` games won of `parties` at one level and setting.
void Jouer(TMesures& m, THabilete h, int niveau, TReglage r, int gagnees, int parties) {
    // The won games come first and the rest count as lost, not as stopped at the tick limit: 9 of
    // 10 adds nine wins, then one loss. More wins than games would simply add them all as won.
    for (int k = 0; k < parties; ++k) {
        m.Ajouter(
            h, Partie(niveau, r.NbEnnemis, r.Type, k < gagnees ? TIssue::Gagnee : TIssue::Perdue));
    }
}

TEST(Difficulte, UneLigneDuRobotSeLit) {
    // The seed and the keys have no counterpart in TPartie; they must be read over without
    // disturbing the fields that do.
    const std::string ligne = R"({"level":7,"enemies":3,"type":"hard","seed":42,)"
                              R"("outcome":"timeout","ticks":20000,"lives_lost":2,"keys":"RR.l"})";
    const auto lue = LirePartie(ligne);
    // The message reads the error string, which exists only after a failed parse. It is evaluated
    // only when the assertion fails; on a success that std::get would throw.
    ASSERT_TRUE(std::holds_alternative<TPartie>(lue)) << std::get<std::string>(lue);
    EXPECT_EQ(std::get<TPartie>(lue), Partie(7, 3, TTypeJeu::Ardu, TIssue::TempsEcoule, 20000, 2));

    // The same format with blanks around the punctuation, the fields in another order and escapes
    // in a skipped value. The literals are raw, so the parser receives the backslashes themselves.
    const auto espacee =
        LirePartie(R"( { "ticks" : 812 , "lives_lost":0, "outcome": "won",)"
                   R"( "type":"easy", "enemies":1, "level":1, "keys":"a\"b\u0041" } )");
    ASSERT_TRUE(std::holds_alternative<TPartie>(espacee)) << std::get<std::string>(espacee);
    EXPECT_EQ(std::get<TPartie>(espacee), Partie(1, 1, TTypeJeu::Facile, TIssue::Gagnee, 812, 0));
}

TEST(Difficulte, UneLigneAbimeeDitPourquoi) {
    const std::string fin = R"("ticks":9,"lives_lost":1})";
    // This start joined to fin makes a well-formed line. The rows below use one or both halves and
    // spoil one point, so the reason found can be put down to that point.
    const std::string debut = R"({"level":2,"enemies":2,"type":"normal","outcome":"lost",)";
    struct TCas {
        std::string Ligne;
        std::string Raison;
    };
    // The cut at 20 characters falls right after the key "enemies", where a colon has to follow.
    // The twenty-digit numbers do not fit in 64 bits and must give the range message, not a
    // wrapped value. The last row is not a raw literal because it needs the real control byte 1
    // inside the string.
    const TCas cas[] = {
        {R"({"level":2,"enemies":2,"type":"normal",)" + fin, "« outcome » absent"},
        {R"({"level":0,"enemies":2,"type":"normal","outcome":"lost",)" + fin, "hors de 1..18"},
        {R"({"level":19,"enemies":2,"type":"normal","outcome":"lost",)" + fin, "hors de 1..18"},
        {R"({"level":2,"enemies":5,"type":"normal","outcome":"lost",)" + fin, "hors de 1..4"},
        {R"({"level":2,"enemies":2,"type":"medium","outcome":"lost",)" + fin, "type de jeu"},
        {R"({"level":2,"enemies":2,"type":"normal","outcome":"draw",)" + fin, "issue inconnue"},
        {R"({"level":"2","enemies":2,"type":"normal","outcome":"lost",)" + fin, "nombre entier"},
        {R"({"level":2,"enemies":2,"type":3,"outcome":"lost",)" + fin, "pas une chaîne"},
        {debut + R"("ticks":9x,"lives_lost":1})", "« ticks » : valeur mal écrite : 9x"},
        {debut + R"("ticks":9,"lives_lost":6})", "hors de 0..5"},
        {debut + R"("ticks":9,"lives_lost":1} x)", "après la fin"},
        {debut + R"("ticks":9,"ticks":9,"lives_lost":1})", "en double"},
        {debut + R"("ticks":9,"lives_lost":1,"keys":"RRR)", "non terminée"},
        {debut + R"("ticks":[9],"lives_lost":1})", "composée"},
        {debut.substr(0, 20), "attendu"},
        {"", "« { » attendu"},
        // Every value is read, the fields the table leaves aside too.
        {debut + R"("seed":@@@,"ticks":9,"lives_lost":1})", "« seed » : valeur mal écrite : @@@"},
        {debut + R"("seed":01,"ticks":9,"lives_lost":1})", "valeur mal écrite"},
        {debut + R"("seed":1.,"ticks":9,"lives_lost":1})", "valeur mal écrite"},
        {debut + R"("seed":tru,"ticks":9,"lives_lost":1})", "valeur mal écrite"},
        {debut + R"("seed":,"ticks":9,"lives_lost":1})", "valeur attendue"},
        {debut + R"("ticks":99999999999999999999,"lives_lost":1})", "hors de 0..100000000"},
        {R"({"level":99999999999999999999,"enemies":2,"type":"normal","outcome":"lost",)" + fin,
         "hors de 1..18"},
        {debut + R"("ticks":9,"lives_lost":1,"keys":"\ud83d"})", "sans sa moitié basse"},
        {debut + R"("ticks":9,"lives_lost":1,"keys":"\ude00"})", "sans sa moitié haute"},
        {debut + R"("ticks":9,"lives_lost":1,"keys":"\u00g0"})", "mal écrit"},
        {debut + "\"ticks\":9,\"lives_lost\":1,\"keys\":\"\x01\"}", "caractère de contrôle"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Ligne);
        const auto lue = LirePartie(c.Ligne);
        ASSERT_TRUE(std::holds_alternative<std::string>(lue));
        // Looks for a fragment, so the words around the reason may change without breaking the
        // test.
        EXPECT_NE(std::get<std::string>(lue).find(c.Raison), std::string::npos)
            << std::get<std::string>(lue);
    }
}

// The escapes of JSON strings are decoded, a character beyond the first 65536 given by its two
// halves.
TEST(Difficulte, LesEchappementsDesChainesSontDecodes) {
    const std::string fin = R"(,"outcome":"won","ticks":9,"lives_lost":0,"keys":"R"})";
    const std::string debut = R"({"level":1,"enemies":1,"type":)";
    // Three spellings of "easy": the first letter escaped, the second letter escaped, then all
    // four.
    for (const std::string& type : {std::string(R"("\u0065asy")"), std::string(R"("e\u0061sy")"),
                                    std::string(R"("\u0065\u0061\u0073\u0079")")}) {
        SCOPED_TRACE(type);
        const auto lue = LirePartie(debut + type + fin);
        ASSERT_TRUE(std::holds_alternative<TPartie>(lue)) << std::get<std::string>(lue);
        EXPECT_EQ(std::get<TPartie>(lue).Type, TTypeJeu::Facile);
    }
    // Decoded, not replaced: no type is named "éasy" nor by an emoji.
    struct TCas {
        std::string Type;
        std::string Lu;
    };
    const TCas cas[] = {{R"("\u00e9asy")", "éasy"},
                        {R"("\u20ac")", "\xE2\x82\xAC"},
                        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
                        {R"("\b\f\n\r\t\/")", "\b\f\n\r\t/"}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Type);
        const auto lue = LirePartie(debut + c.Type + fin);
        ASSERT_TRUE(std::holds_alternative<std::string>(lue));
        EXPECT_EQ(std::get<std::string>(lue), "type de jeu inconnu : " + c.Lu);
    }
}

// A line without end, as a device or a damaged file gives, stops at the bound.
TEST(Difficulte, UneLigneSansFinEstRefuseeALaBorne) {
    // Ten bytes past the bound and no line break. The content is malformed too, but the error
    // expected is the one about length.
    std::istringstream flux(std::string(LongueurMaxLigne + 10, '{'));
    TMesures mesures;
    const auto erreur = LireParties(flux, THabilete::Expert, mesures);
    ASSERT_TRUE(erreur);
    EXPECT_EQ(*erreur, "ligne 1 : plus de " + std::to_string(LongueurMaxLigne) + " octets");
}

// The games stopped at the robot's tick limit are counted and shown beside the wins.
TEST(Difficulte, LesPartiesArreteesAuxToursMaximauxSontComptees) {
    TMesures m;
    m.Ajouter(THabilete::Expert, Partie(2, 1, TTypeJeu::Facile, TIssue::Gagnee, 300));
    m.Ajouter(THabilete::Expert, Partie(2, 1, TTypeJeu::Facile, TIssue::TempsEcoule, 9000));
    m.Ajouter(THabilete::Expert, Partie(2, 1, TTypeJeu::Facile, TIssue::TempsEcoule, 9000));
    m.Ajouter(THabilete::Expert, Partie(2, 2, TTypeJeu::Facile, TIssue::Perdue, 100));
    m.Ajouter(THabilete::Occasionnel, Partie(5, 4, TTypeJeu::Ardu, TIssue::TempsEcoule, 9000));
    // Level 2 has two stopped games at setting 0. Setting 1 was played without any and gives 0,
    // while level 3 was not played at that setting and gives no value. The report keeps the same
    // distinction: a figure 0 against a dash.
    EXPECT_EQ(m.Bilan(THabilete::Expert, 2, 0).TempsEcoules(), 2);
    EXPECT_EQ(m.Bilan(THabilete::Expert, 2, 1).TempsEcoules(), 0);
    EXPECT_EQ(m.Bilan(THabilete::Expert, 3, 0).TempsEcoules(), std::nullopt);
    const std::string md = EcrireRapport(m, TContexte{});
    const std::string titre = "### Parties arrêtées au nombre maximal de tours (`--max-ticks`)";
    // The first occurrence of the title is the expert's table. In its row for level 2 the figures
    // 2 and 0 belong to settings 0 and 1.
    const auto expert = md.find(titre);
    ASSERT_NE(expert, std::string::npos) << md;
    EXPECT_NE(md.find("| 2 | 2 | 0 | — |", expert), std::string::npos) << md;
    // The same title occurs in both players' sections, so the search restarts at the casual
    // heading. If that heading were absent, the inner find would give npos, the outer one too, and
    // the assertion below would stop the test.
    const auto occasionnel = md.find(titre, md.find("## Occasionnel"));
    ASSERT_NE(occasionnel, std::string::npos) << md;
    // Eleven dashes stand for settings 0 to 10; the hard game with four enemies is setting 11.
    EXPECT_NE(md.find("| 5 | — | — | — | — | — | — | — | — | — | — | — | 1 |", occasionnel),
              std::string::npos)
        << md;
}

// The median of the won games, whatever order they come in.
TEST(Difficulte, LaMedianeNeDependPasDeLOrdre) {
    for (const std::vector<int>& ticks :
         {std::vector<int>{5, 1, 4, 2, 3}, std::vector<int>{1, 2, 3, 4, 5},
          std::vector<int>{5, 4, 3, 2, 1}}) {
        TBilan bilan;
        for (const int t : ticks) {
            bilan.Ajouter(Partie(1, 1, TTypeJeu::Facile, TIssue::Gagnee, t));
        }
        EXPECT_EQ(bilan.MedianeTicksGagnees(), 3);
        // Added after the median has been read once, so a later game must still count. The values
        // 0 to 5 are now even in number and the median is the mean of the middle two, (2 + 3) / 2
        // = 2.5.
        bilan.Ajouter(Partie(1, 1, TTypeJeu::Facile, TIssue::Gagnee, 0));
        EXPECT_EQ(bilan.MedianeTicksGagnees(), 2.5);
    }
}

TEST(Difficulte, LesLignesSontLuesJusquALaPremiereMauvaise) {
    const std::string bonne = R"({"level":1,"enemies":1,"type":"easy","outcome":"won",)"
                              R"("ticks":300,"lives_lost":0})";
    // Six lines: a good one, an empty one, one of blanks with a carriage return, a good one, a bad
    // one and a last good one.
    std::istringstream flux(bonne + "\n\n  \r\n" + bonne + "\n{\"level\":1}\n" + bonne + "\n");
    TMesures mesures;
    const auto erreur = LireParties(flux, THabilete::Occasionnel, mesures);
    ASSERT_TRUE(erreur);
    // A prefix test, since rfind from position 0 can match only at the start. Blank lines are
    // skipped but still counted, which is why the bad line is number 5.
    EXPECT_EQ(erreur->rfind("ligne 5 : ", 0), 0u) << *erreur;
    // The two games read before the error stay in the measures; the good line after it is not
    // read.
    EXPECT_EQ(mesures.Bilan(THabilete::Occasionnel, 1, 0).NbParties(), 2);
    EXPECT_EQ(mesures.Bilan(THabilete::Expert, 1, 0).NbParties(), 0);
}

TEST(Difficulte, UnBilanCompteLesVictoiresLesToursEtLesVies) {
    struct TCas {
        const char* Nom;
        std::vector<TPartie> Parties;
        // Nothing played gives no rate, whereas games that were all lost give 0.0. The median
        // needs at least one win, so it is missing in both cases.
        std::optional<double> Taux;
        std::optional<double> Mediane;
        std::optional<double> Vies;
    };
    const TTypeJeu f = TTypeJeu::Facile;
    // Lives are averaged over every game, won or not: (5 + 1) / 2 = 3 in the lost case and (1 + 5
    // + 0 + 0) / 4 = 1.5 in the odd one. The median there comes from 300, 400 and 900; with 100
    // and 700 it is their mean, 400.
    const TCas cas[] = {
        {"rien de mesuré", {}, std::nullopt, std::nullopt, std::nullopt},
        {"tout perdu",
         {Partie(1, 1, f, TIssue::Perdue, 90, 5), Partie(1, 1, f, TIssue::TempsEcoule, 20000, 1)},
         0.0,
         std::nullopt,
         3.0},
        // The lost game's ticks do not count in the median of the won ones.
        {"nombre impair de victoires",
         {Partie(1, 1, f, TIssue::Gagnee, 900, 1), Partie(1, 1, f, TIssue::Perdue, 5, 5),
          Partie(1, 1, f, TIssue::Gagnee, 300, 0), Partie(1, 1, f, TIssue::Gagnee, 400, 0)},
         0.75,
         400.0,
         1.5},
        {"nombre pair de victoires",
         {Partie(1, 1, f, TIssue::Gagnee, 700), Partie(1, 1, f, TIssue::Gagnee, 100)},
         1.0,
         400.0,
         0.0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBilan bilan;
        for (const TPartie& p : c.Parties) {
            bilan.Ajouter(p);
        }
        // Exact comparison works because the expected values, such as 0.75 and 1.5, have exact
        // binary forms.
        EXPECT_EQ(bilan.TauxVictoire(), c.Taux);
        EXPECT_EQ(bilan.MedianeTicksGagnees(), c.Mediane);
        EXPECT_EQ(bilan.ViesPerduesParPartie(), c.Vies);
    }
}

TEST(Difficulte, LesMoyennesNeComptentQueCeQuiEstMesure) {
    TMesures m;
    Jouer(m, THabilete::Expert, 4, {TTypeJeu::Facile, 1}, 9, 10);
    Jouer(m, THabilete::Expert, 4, {TTypeJeu::Ardu, 4}, 1, 10);
    Jouer(m, THabilete::Expert, 5, {TTypeJeu::Normal, 2}, 2, 4);
    // The mean of 0.9 and 0.1. The settings of level 4 that were not played are left out; counted
    // as zero they would pull the mean far below 0.5.
    EXPECT_EQ(m.TauxMoyen(THabilete::Expert, 4), 0.5);
    EXPECT_EQ(m.TauxMoyen(THabilete::Expert, 4, 6), 0.5);
    // A level without games has no mean, which is not the same as a mean of 0.
    EXPECT_EQ(m.TauxMoyen(THabilete::Expert, 6), std::nullopt);
    EXPECT_EQ(m.TauxMoyen(THabilete::Occasionnel, 4), std::nullopt);
    EXPECT_EQ(m.Bilan(THabilete::Expert, 4, IndiceReglage({TTypeJeu::Ardu, 4})).NbGagnees(), 1);
    EXPECT_TRUE(m.Mesuree(THabilete::Expert));
    EXPECT_FALSE(m.Mesuree(THabilete::Occasionnel));
}

TEST(Difficulte, LesReglagesSontNumerotesTypeDAbord) {
    // Going from number to setting and back must return the same number over the whole range, as
    // tables and map cells are addressed by it.
    for (int r = 0; r < NbReglages; ++r) {
        EXPECT_EQ(IndiceReglage(ReglageNumero(r)), r);
    }
    // Four enemy counts per type: normal is the second type and two enemies the second count, so 1
    // * 4 + 1 = 5. In the same way 11 is 2 * 4 + 3, the hard type with four enemies.
    EXPECT_EQ(IndiceReglage({TTypeJeu::Normal, 2}), 5);
    EXPECT_EQ(NomFrancais(ReglageNumero(11).Type), "Ardu");
    EXPECT_EQ(TypeDepuisNomAnglais(NomAnglais(TTypeJeu::Normal)), TTypeJeu::Normal);
}

// A table where every goal is met, each group of six levels won once in a hundred less often
// than the one before, so that one setting moved far enough breaks the rise.
TMesures MesuresAuBut() {
    TMesures m;
    for (int n = 1; n <= NbNiveaux; ++n) {
        // Integer division puts levels 1 to 6 in group 0, 7 to 12 in group 1 and 13 to 18 in group
        // 2.
        const int groupe = (n - 1) / 6;
        // Level 1 sits exactly on its threshold of 95. The others get 97, 96 and 95 by group,
        // which keeps the slow fall from group to group.
        Jouer(m, THabilete::Expert, n, {TTypeJeu::Facile, 1}, n == 1 ? 95 : 97 - groupe, 100);
        Jouer(m, THabilete::Expert, n, {TTypeJeu::Normal, 2}, 30 - groupe, 100);
        Jouer(m, THabilete::Expert, n, {TTypeJeu::Ardu, 4}, 20 - groupe, 100);
    }
    // The casual player has games here and nowhere else, and 80 of 100 is just enough: a case
    // below expects 79 to miss.
    Jouer(m, THabilete::Occasionnel, 1, {TTypeJeu::Facile, 1}, 80, 100);
    return m;
}

// One setting's games replaced in measures that meet every goal, and the one goal that decides.
struct TCasObjectif {
    const char* Nom;
    int Niveau;
    TReglage Reglage;
    THabilete Habilete;
    int Gagnees; // replaces that setting's games with this many won of 100
    // A position in the list Objectifs returns, so reordering the goals means changing these
    // numbers too.
    std::size_t Objectif;
    std::optional<bool> Atteint;
    int TempsEcoules = 0; // of the games not won, those stopped at the tick limit
};

// That goal judged as the case says, every other one met.
void SeulEnJeu(const std::vector<TObjectif>& objectifs, const TCasObjectif& c) {
    // An ASSERT leaves only this function, not the test that called it, and it requires a void
    // return type. It guards the indexing on the next line.
    ASSERT_LT(c.Objectif, objectifs.size());
    EXPECT_EQ(objectifs[c.Objectif].Atteint, c.Atteint) << objectifs[c.Objectif].Mesure;
    for (std::size_t k = 0; k < objectifs.size(); ++k) {
        if (k != c.Objectif) {
            // Atteint is optional, so a goal that could not be judged differs from true and fails
            // here as well.
            EXPECT_EQ(objectifs[k].Atteint, true) << objectifs[k].Intitule;
        }
    }
}

TEST(Difficulte, LesObjectifsSontJugesAuSeuilPres) {
    using TCas = TCasObjectif;
    const TReglage f1{TTypeJeu::Facile, 1};
    const TReglage n2{TTypeJeu::Normal, 2};
    const TReglage a4{TTypeJeu::Ardu, 4};
    const auto e = THabilete::Expert;
    // Most rows stand at a threshold or one game beside it. For the rise, 100 wins at level 16 on
    // easy lift the last six levels from 95 to about 95.8, still under the 96 of the six before.
    // On normal the same change takes them from 28 to (5 * 28 + 100) / 6 = 40, well over 29, so
    // the goal is missed.
    const TCas cas[] = {
        {"niveau 1 juste au seuil", 1, f1, e, 95, 0, true},
        {"niveau 1 juste sous le seuil", 1, f1, e, 94, 0, false},
        {"l'occasionnel au niveau 1", 1, f1, THabilete::Occasionnel, 79, 1, false},
        {"un niveau facile trop dur", 17, f1, e, 59, 2, false},
        {"un niveau gagné au moins 15 fois sur 100", 13, n2, e, 15, 3, true},
        {"un niveau jamais gagné en normal", 13, n2, e, 0, 3, false},
        {"un niveau bonus peut être facile en ardu", 3, a4, e, 100, 4, true},
        {"un niveau ordinaire gagné 91 fois", 2, a4, e, 91, 4, false},
        {"un niveau ordinaire gagné 90 fois", 2, a4, e, 90, 4, true},
        {"un niveau tardif plus facile que les premiers", 16, f1, e, 100, 5, true},
        {"les derniers niveaux plus faciles", 16, n2, e, 100, 5, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TMesures m;
        const TMesures base = MesuresAuBut();
        for (THabilete h : Habiletes) {
            for (int n = 1; n <= NbNiveaux; ++n) {
                for (TReglage r : {f1, n2, a4}) {
                    const TBilan& b = base.Bilan(h, n, IndiceReglage(r));
                    // Settings are compared by their number, and the skill and level must match
                    // too, so one cell of the table changes.
                    const bool remplace = h == c.Habilete && n == c.Niveau &&
                                          IndiceReglage(r) == IndiceReglage(c.Reglage);
                    // Settings without games in the base must stay without games. Replaying them
                    // as 100 games with no win would turn them into measured losses and change the
                    // goals.
                    if (b.NbParties() > 0 || remplace) {
                        // The measures are rebuilt by replaying the win counts, as games are only
                        // ever added here. The fixed 100 holds because the base also has 100 games
                        // wherever it has any.
                        Jouer(m, h, n, r, remplace ? c.Gagnees : b.NbGagnees(), 100);
                    }
                }
            }
        }
        SeulEnJeu(Objectifs(m), c);
    }
}

// A pack for new players that meets its goals: the casual player wins every level on the easiest
// setting, the first six at 90 %, and each group of six is harder than the one before.
TMesures RecueilAuBut(int niveauRemplace, TReglage reglageRemplace, THabilete habileteRemplacee,
                      int gagnees, int tempsEcoules) {
    TMesures m;
    for (THabilete h : Habiletes) {
        for (int n = 1; n <= NbNiveaux; ++n) {
            const int groupe = (n - 1) / 6;
            const TReglage f1{TTypeJeu::Facile, 1};
            const TReglage n2{TTypeJeu::Normal, 2};
            for (TReglage r : {f1, n2}) {
                // By group, the expert wins 100, 99 and 98 on easy and the casual player 90, 85
                // and 80. On normal both win 45, 40 and 35.
                int g = r.Type == TTypeJeu::Facile
                            ? (h == THabilete::Expert ? 100 - groupe : 90 - 5 * groupe)
                            : 45 - 5 * groupe;
                const bool remplace = n == niveauRemplace && h == habileteRemplacee &&
                                      IndiceReglage(r) == IndiceReglage(reglageRemplace);
                g = remplace ? gagnees : g;
                // The games are laid out as wins first, then losses, with the stopped games at the
                // end. For 99 wins and 1 stopped, games 0 to 98 are won and game 99 is stopped. A
                // win takes precedence, so the two counts should not add up to more than 100.
                for (int k = 0; k < 100; ++k) {
                    const TIssue perdue =
                        remplace && k >= 100 - tempsEcoules ? TIssue::TempsEcoule : TIssue::Perdue;
                    m.Ajouter(h, Partie(n, r.NbEnnemis, r.Type, k < g ? TIssue::Gagnee : perdue));
                }
            }
        }
    }
    return m;
}

TEST(Difficulte, UnRecueilPourDebutantsASesPropresObjectifs) {
    using TCas = TCasObjectif;
    const TReglage f1{TTypeJeu::Facile, 1};
    const TReglage n2{TTypeJeu::Normal, 2};
    const auto e = THabilete::Expert;
    const auto o = THabilete::Occasionnel;
    // The two rows with stopped games keep the base's win counts, 99 for the expert at level 9 on
    // easy and 40 for the casual player on normal. Nothing but the way the other games ended can
    // then decide the goal.
    const TCas cas[] = {
        {"un niveau tardif gagné 60 fois", 17, f1, o, 60, 0, true, 0},
        {"un niveau tardif gagné 59 fois", 17, f1, o, 59, 0, false, 0},
        {"un des six premiers gagné 80 fois", 4, f1, o, 80, 1, true, 0},
        {"un des six premiers gagné 79 fois", 4, f1, o, 79, 1, false, 0},
        {"une partie de l'expert à la limite de tours", 9, f1, e, 99, 2, false, 1},
        {"des parties perdues, aucune à la limite", 9, f1, e, 70, 2, true, 0},
        {"la limite en normal ne compte pas", 9, n2, o, 40, 2, true, 60},
        {"les derniers niveaux plus faciles pour l'expert", 13, n2, e, 100, 3, false, 0},
        {"les derniers niveaux plus faciles pour l'occasionnel", 13, n2, o, 100, 4, false, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        SeulEnJeu(
            Objectifs(RecueilAuBut(c.Niveau, c.Reglage, c.Habilete, c.Gagnees, c.TempsEcoules),
                      TCourbe::Decouverte),
            c);
    }
    EXPECT_EQ(CourbeDepuisNom("decouverte"), TCourbe::Decouverte);
    EXPECT_EQ(CourbeDepuisNom("jeu"), TCourbe::Jeu);
    // Names are matched as spelled, so the form with a capital and an accent is not recognised.
    EXPECT_EQ(CourbeDepuisNom("Découverte"), std::nullopt);
}

TEST(Difficulte, UnObjectifSansSesPartiesNEstPasJuge) {
    TMesures m;
    // Ten wins out of ten, but at a single level and setting. No goal may be declared met or
    // missed on that, even one these games seem to favour.
    Jouer(m, THabilete::Expert, 2, {TTypeJeu::Facile, 1}, 100, 10);
    for (const TObjectif& o : Objectifs(m)) {
        EXPECT_EQ(o.Atteint, std::nullopt) << o.Intitule << " : " << o.Mesure;
    }
}

TEST(Difficulte, LeRapportDonneSaCommandeEtSesChiffres) {
    TMesures m;
    // One win in three gives 33 %, the only won game makes the median 812, and the lives come to
    // (1 + 5 + 5) / 3, written 3,7. Normal with two enemies is setting 5, hence the five dashes
    // before each figure.
    m.Ajouter(THabilete::Expert, Partie(3, 2, TTypeJeu::Normal, TIssue::Gagnee, 812, 1));
    m.Ajouter(THabilete::Expert, Partie(3, 2, TTypeJeu::Normal, TIssue::Perdue, 90, 5));
    m.Ajouter(THabilete::Expert, Partie(3, 2, TTypeJeu::Normal, TIssue::Perdue, 95, 5));
    TContexte contexte;
    contexte.Commande = "scripts/mesurer-difficulte.sh zelvdata/Niveaux.Dat 3";
    contexte.FichierNiveaux = "zelvdata/Niveaux.Dat";
    contexte.OptionsOccasionnel = "--reaction 2 --slip 0.05";
    // 12 * 60 + 34, expected in the report as 12 min 34 s.
    contexte.DureeSecondes = 754;
    contexte.NbCoeurs = 16;
    contexte.Image = "difficulte.png";
    const std::string md = EcrireRapport(m, contexte);
    for (const char* attendu :
         {"    scripts/mesurer-difficulte.sh zelvdata/Niveaux.Dat 3\n",
          "en 12 min 34 s sur 16 cœurs", "3 parties par niveau",
          "![Parties gagnées par niveau et par réglage](difficulte.png)",
          "| 3 (bonus) | — | — | — | — | — | 33 |", "| 3 (bonus) | — | — | — | — | — | 812 |",
          "| 3 (bonus) | — | — | — | — | — | 3,7 |", "| 4 | — |"}) {
        EXPECT_NE(md.find(attendu), std::string::npos) << attendu << "\n" << md;
    }
    // A player without games gets no section at all, unlike a level without games, which keeps its
    // row of dashes.
    EXPECT_EQ(md.find("## Occasionnel"), std::string::npos);
}

TEST(Difficulte, LeRapportCompareAvecUneMesurePrecedente) {
    TMesures avant;
    // The first pair of figures in the row for level 1 is the expert's mean over the settings
    // played: (25 + 75) / 2 = 50 before and (100 + 25) / 2 = 62.5 after, rounded to 63. The casual
    // player's 50 is not mixed in and stands in the last column, with a dash for the missing
    // earlier measure.
    Jouer(avant, THabilete::Expert, 1, {TTypeJeu::Facile, 1}, 1, 4);
    Jouer(avant, THabilete::Expert, 1, {TTypeJeu::Ardu, 4}, 3, 4);
    TMesures apres;
    Jouer(apres, THabilete::Expert, 1, {TTypeJeu::Facile, 1}, 4, 4);
    Jouer(apres, THabilete::Expert, 1, {TTypeJeu::Ardu, 4}, 1, 4);
    Jouer(apres, THabilete::Occasionnel, 1, {TTypeJeu::Facile, 1}, 2, 4);
    TContexte contexte;
    contexte.Avant = avant;
    contexte.NomAvant = "avant le réglage";
    const std::string md = EcrireRapport(apres, contexte);
    for (const char* attendu : {"Parties gagnées (%) avant le réglage, puis",
                                "| 1 | 50 → 63 | 25 → 100 | — → — | 75 → 25 | — → 50 |",
                                "| 18 | — → — | — → — | — → — | — → — | — → — |"}) {
        EXPECT_NE(md.find(attendu), std::string::npos) << attendu << "\n" << md;
    }
    // Without earlier measures in the context the comparison section is left out.
    EXPECT_EQ(EcrireRapport(apres, TContexte{}).find("## Avant et après"), std::string::npos);
}

TEST(Difficulte, LesNombresSEcriventALaFrancaise) {
    EXPECT_EQ(Pourcentage(0.974), "97");
    EXPECT_EQ(Pourcentage(0.0), "0");
    EXPECT_EQ(Pourcentage(1.0), "100");
    // 1.25 is exact in binary, so this is a true tie and it must go up. Rounding ties to the even
    // digit would give 1,2.
    EXPECT_EQ(Decimal(1.25), "1,3");
    EXPECT_EQ(Decimal(0.04), "0,0");
    EXPECT_EQ(Decimal(5.0), "5,0");
    EXPECT_EQ(Duree(59), "59 s");
    // Minutes are not turned into hours: 3725 = 62 * 60 + 5.
    EXPECT_EQ(Duree(3725), "62 min 5 s");
}

TEST(Difficulte, LaCarteColoreChaqueCaseParSonTaux) {
    TMesures m;
    Jouer(m, THabilete::Expert, 1, {TTypeJeu::Facile, 1}, 10, 10);
    Jouer(m, THabilete::Expert, 18, {TTypeJeu::Ardu, 4}, 0, 10);
    Jouer(m, THabilete::Expert, 9, {TTypeJeu::Normal, 3}, 5, 10);
    // Drawn while the expert alone has games, so it holds one panel and gives the width to compare
    // with later.
    const images::TToile seul = DessinerCarte(m);
    struct TCas {
        int Niveau;
        TReglage Reglage;
        images::TCouleur Couleur;
    };
    // The last row has no games and expects a fixed grey, not the colour of a zero rate. The
    // neighbouring setting at the same level was played, so an offset of one setting would show.
    const TCas cas[] = {
        {1, {TTypeJeu::Facile, 1}, CouleurTaux(1.0)},
        {18, {TTypeJeu::Ardu, 4}, CouleurTaux(0.0)},
        {9, {TTypeJeu::Normal, 3}, CouleurTaux(0.5)},
        {9, {TTypeJeu::Normal, 4}, images::TCouleur{200, 200, 200}},
    };
    for (const TCas& c : cas) {
        const TZone z = ZoneCase(0, c.Niveau, IndiceReglage(c.Reglage));
        // The cell must lie within the image before its pixels are read.
        ASSERT_LE(z.X + z.Largeur, seul.Largeur());
        ASSERT_LE(z.Y + z.Hauteur, seul.Hauteur());
        EXPECT_EQ(seul.Lire(z.X, z.Y), c.Couleur) << c.Niveau;
        // The opposite corner, one less in each direction because X + Largeur is already outside
        // the cell. Together with the first corner it shows that the colour reaches across the
        // whole cell.
        EXPECT_EQ(seul.Lire(z.X + z.Largeur - 1, z.Y + z.Hauteur - 1), c.Couleur) << c.Niveau;
    }
    // If both ends of the scale had the same colour, the checks above could not tell a win from a
    // loss.
    EXPECT_NE(CouleurTaux(0.0), CouleurTaux(1.0));

    // The casual player's panel comes beside the expert's.
    Jouer(m, THabilete::Occasionnel, 1, {TTypeJeu::Facile, 1}, 0, 10);
    const images::TToile deux = DessinerCarte(m);
    EXPECT_GT(deux.Largeur(), seul.Largeur());
    // Panel 1, level 1, setting 0. The expert's cell for the same level and setting has a rate of
    // 1.0, so reading the wrong panel would give another colour.
    const TZone z = ZoneCase(1, 1, 0);
    EXPECT_EQ(deux.Lire(z.X, z.Y), CouleurTaux(0.0));
}

} // namespace
} // namespace zelvik::difficulte
