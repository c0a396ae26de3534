#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class StateNode;

// Page 2 of a block dialog: the block's name, taken over by Apply, and its active flag, which
// acts at once.
class SettingsWidget : public QWidget
{
    Q_OBJECT

public:
    SettingsWidget(QWidget* parent, StateNode* node);

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QCheckBox* activeBox() const { return m_activeBox; }

signals:
    void nodeNameChanged();
    void mouseEnter();

public slots:
    void applyClicked();
    void cancelClicked();

protected:
    void enterEvent(QEnterEvent*) override { emit mouseEnter(); }

private slots:
    void on_activate_toggled(bool on);

private:
    StateNode* m_node;
    QLineEdit* m_nameEdit;
    QPushButton* m_applyButton;
    QPushButton* m_cancelButton;
    QCheckBox* m_activeBox;
};
