#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace zelvik::ecrans {

// Runs an action once, just after the first paint of a window has been handed to the screen.
class TGuetteurPeinture final : public QObject {
  public:
    TGuetteurPeinture(QWidget& fenetre, std::function<void()> action)
        : fenetre_(fenetre), action_(std::move(action)) {
        fenetre_.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (action_ && objet == &fenetre_ && evenement->type() == QEvent::Paint) {
            auto action = std::move(action_);
            action_ = nullptr;
            // Queued: the children's paints and the flush to the screen come first.
            QMetaObject::invokeMethod(&fenetre_, std::move(action), Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QWidget& fenetre_;
    std::function<void()> action_;
};

} // namespace zelvik::ecrans
