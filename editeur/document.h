#pragma once

#include "jeu/niveaux.h"
#include "tools/niveaux/fichier_niveaux.h"
#include "tools/niveaux/recueil.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QUndoStack>

#include <filesystem>
#include <optional>
#include <string>

namespace zelvik::editeur {

// One level file or pack being edited: its 18 levels and their texts, where it lies on disk and the
// undo stack of every change made to it. The views draw it and ask it for changes; they never
// change it themselves.
class DocumentNiveaux : public QObject {
    Q_OBJECT

  public:
    explicit DocumentNiveaux(QObject* parent = nullptr);

    const TNiveaux& Niveaux() const { return niveaux_; }
    const TNiveau& Niveau(int numero) const { return niveaux_[numero]; }
    const std::filesystem::path& Chemin() const { return chemin_; }
    // The pack's texts and the levels' names and hints; a level file has none, a pack keeps them.
    const niveaux::TTextesRecueil& Textes() const { return textes_; }
    QUndoStack& Pile() { return pile_; }
    // Changes not yet saved, or levels that the file did not give in full.
    bool Modifie() const { return !pile_.isClean() || incomplet_; }

    // 18 empty levels closed by concrete, in no file yet.
    void Nouveau();
    // Takes what the library could read of the file, as NiveauxMontres shows it. The reading's
    // own report is returned to be shown.
    niveaux::TFichierOuvert Ouvrir(const std::filesystem::path& fichier);
    // What was read from `taille` bytes, taken the way Ouvrir takes a file.
    void Prendre(const niveaux::TFichierOuvert& ouvert, const std::filesystem::path& fichier,
                 std::uintmax_t taille);
    // Saves to the file, which becomes the document's; why it failed, or nothing.
    std::optional<std::string> Enregistrer(const std::filesystem::path& fichier);

    // A change of one level, undoable. Changes with the same non-zero stroke number that follow
    // one another make one undo step. Nothing is pushed when the level stays as it is.
    void Modifier(int numero, const TNiveau& nouveau, const QString& texte, int trait = 0);
    // A change of the texts, undoable.
    void ModifierTextes(const niveaux::TTextesRecueil& nouveaux);
    // Swaps two levels, undoable.
    void Echanger(int a, int b, const QString& texte);
    // A new stroke number for Modifier.
    int NouveauTrait() { return ++dernierTrait_; }

    // For the undo commands only: puts the level in place and says what changed.
    void Remplacer(int numero, const TNiveau& niveau);
    void Permuter(int a, int b);
    void RemplacerTextes(const niveaux::TTextesRecueil& textes);

  signals:
    // The cells (x, y of the stored grid) whose kind changed, and the cells where a gift or a
    // start came or went.
    void CasesChangees(int numero, const QList<QPoint>& cases);
    void NiveauChange(int numero);
    // A new set of levels: Nouveau, Ouvrir.
    void NiveauxRemplaces();
    void CheminChange();
    void TextesChanges();
    void ModifieChange(bool modifie);

  private:
    void SignalerModifie();

    TNiveaux niveaux_{};
    niveaux::TTextesRecueil textes_;
    std::filesystem::path chemin_;
    QUndoStack pile_;
    bool incomplet_ = false;
    int dernierTrait_ = 0;
};

// The cells in which two versions of a level differ: their kinds, and where a gift or a start
// is in one and not in the other.
QList<QPoint> CasesDifferentes(const TNiveau& a, const TNiveau& b);

} // namespace zelvik::editeur
