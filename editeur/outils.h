#pragma once

#include "jeu/niveaux.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace zelvik::editeur {

class Edition;

// A tool of the grid: it hears the presses, moves and releases of the mouse on cells (x, y of
// the stored grid) and turns them into changes. `effacer` is the right button.
class Outil {
  public:
    virtual ~Outil() = default;
    virtual QString Nom() const = 0;
    virtual void Appuyer(Edition& edition, QPoint cellule, bool effacer) = 0;
    virtual void Deplacer(Edition&, QPoint) {}
    virtual void Relacher(Edition&, QPoint) {}
    // The cells the tool shows before it acts (the rectangle being drawn); empty otherwise.
    virtual QRect Apercu() const { return {}; }
    // The cells of the preview that are marked, when not all of them are (a line).
    virtual QList<QPoint> CasesApercu() const;
};

// Paints each cell the mouse goes over while a button is held; one stroke is one undo step.
class Pinceau final : public Outil {
  public:
    QString Nom() const override { return QStringLiteral("Pinceau"); }
    void Appuyer(Edition& edition, QPoint cellule, bool effacer) override;
    void Deplacer(Edition& edition, QPoint cellule) override;
    void Relacher(Edition& edition, QPoint cellule) override;

  private:
    bool actif_ = false;
    bool effacer_ = false;
    int trait_ = 0;
    QPoint derniere_;
};

// A tool drawn from the pressed cell to the released one: the cells it would fill are shown
// while the button is held, then filled in one step. A start goes where the press was.
class OutilEntreDeuxCases : public Outil {
  public:
    void Appuyer(Edition& edition, QPoint cellule, bool effacer) override;
    void Deplacer(Edition& edition, QPoint cellule) override;
    void Relacher(Edition& edition, QPoint cellule) override;
    QRect Apercu() const override;

  protected:
    bool actif_ = false;
    bool effacer_ = false;
    QPoint debut_;
    QPoint fin_;
};

// Fills the rectangle from the pressed cell to the released one.
class Rectangle final : public OutilEntreDeuxCases {
  public:
    QString Nom() const override { return QStringLiteral("Rectangle"); }
};

// Fills the cells of the clicked cell's kind connected to it by their sides.
class PotDePeinture final : public Outil {
  public:
    QString Nom() const override { return QStringLiteral("Pot de peinture"); }
    void Appuyer(Edition& edition, QPoint cellule, bool effacer) override;
};

// Takes the piece under the cursor into the palette (also the middle button, or Alt+click where
// the desktop leaves it, with any tool).
class Pipette final : public Outil {
  public:
    QString Nom() const override { return QStringLiteral("Pipette"); }
    void Appuyer(Edition& edition, QPoint cellule, bool effacer) override;
};

// The cells of the rectangle with corners `a` and `b`, whichever way they lie.
QRect RectangleEntre(QPoint a, QPoint b);

// The cells from `a` to `b` on a straight line, both included: a quick drag leaves no gap.
QList<QPoint> CasesEntre(QPoint a, QPoint b);

// The cells of the same kind as `depart` reached from it through their sides, in the stored grid.
QList<QPoint> Region(const TNiveau& niveau, QPoint depart);

} // namespace zelvik::editeur
