#pragma once

#include "jeu/niveaux.h"
#include "tools/niveaux/source_niveau.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik::niveaux {

// A pack: the 18 levels of a level file as one text a player can read, share and compare, with
// a name and a hint for each level and the pack's own name, author, description and licence
// (docs/recueil.md). Its records are exactly those of a level file: a level file turned into a
// pack and back gives the same bytes.
inline constexpr std::string_view ExtensionRecueil = ".zelvik";
inline constexpr std::string_view MotFormatRecueil = "zelvik-recueil";
inline constexpr int VersionRecueil = 1;
// A pack of 18 levels with their texts is a few tens of kilobytes: anything much larger is no
// pack, and is refused before it fills the memory.
inline constexpr std::size_t TailleMaxRecueil = 1 << 20;
// A line of a text longer than a pack line holds is cut when written, so that it reads back.
inline constexpr std::size_t LongueurMaxLigne = 4096;

struct TTextesNiveau {
    std::string Nom;
    std::string Indice; // may hold several lines
    friend bool operator==(const TTextesNiveau&, const TTextesNiveau&) = default;
};

struct TTextesRecueil {
    std::string Nom;
    std::string Auteur;
    std::string Description; // may hold several lines
    std::string Licence;
    TTableau<TTextesNiveau, 1, NbNiveaux> Niveaux{};
    friend bool operator==(const TTextesRecueil&, const TTextesRecueil&) = default;
};

struct TRecueil {
    TTextesRecueil Textes;
    TNiveaux Niveaux{};
    friend bool operator==(const TRecueil&, const TRecueil&) = default;
};

// A pack read from its text. When the text as a whole cannot be trusted (not a pack, not UTF-8,
// a line too long, levels missing or too many), Erreur says where and why and nothing else
// counts. Otherwise each level whose own lines are wrong is unreadable alone: its record stays
// zero and Illisibles says where and why; the other levels play.
struct TRecueilLu {
    TRecueil Recueil;
    std::optional<TErreurSource> Erreur;
    TTableau<std::optional<TErreurSource>, 1, NbNiveaux> Illisibles{};
};

TRecueilLu LireRecueil(std::string_view texte);
std::string EcrireRecueil(const TRecueil& recueil);

// "ligne 12 : ..." as the tools and the game show a pack's error; the line left out when 0.
std::string TexteErreurRecueil(const TErreurSource& erreur);

// Whether a file is a pack by its name: the extension .zelvik, in any letter case.
bool EstCheminRecueil(const std::filesystem::path& chemin);

} // namespace zelvik::niveaux
