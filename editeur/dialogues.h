#pragma once

#include "tools/niveaux/recueil.h"

#include <QString>

#include <optional>

class QWidget;

namespace zelvik::editeur {

// The questions the editor asks its user, behind one small interface so that a test can answer
// them. The real ones are modal dialogs over the editor's window.
class Dialogues {
  public:
    enum class TReponse {
        Enregistrer,
        NePasEnregistrer,
        Annuler,
    };
    enum class TSorteFichier {
        Niveaux, // a pack or a level file of the game's format
        Texte,   // one level's text form
    };

    virtual ~Dialogues() = default;
    // « Enregistrer / Ne pas enregistrer / Annuler » about unsaved changes.
    virtual TReponse DemanderEnregistrer(QWidget* fenetre, const QString& texte);
    // A box with one "OK" button, captioned « Avertissement », or « Information ».
    virtual void Avertir(QWidget* fenetre, const QString& texte);
    virtual void Informer(QWidget* fenetre, const QString& texte);
    // A file to read, or to write; empty when the user gave up.
    virtual QString FichierAOuvrir(QWidget* fenetre, TSorteFichier sorte, const QString& dossier);
    virtual QString FichierOuEnregistrer(QWidget* fenetre, TSorteFichier sorte,
                                         const QString& propose);
    // The level to copy level `source` over; nothing when the user gave up.
    virtual std::optional<int> NiveauCible(QWidget* fenetre, int source);
    // Fichier › Propriétés du recueil, over level `numero`; nothing when the user gave up.
    virtual std::optional<niveaux::TTextesRecueil>
    ProprietesRecueil(QWidget* fenetre, const niveaux::TTextesRecueil& textes, int numero);
};

} // namespace zelvik::editeur
