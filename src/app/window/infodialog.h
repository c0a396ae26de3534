#pragma once

#include <QDialog>

struct RobotInfoText;

// What the robot reports about itself: its software versions as a table and a text about its
// camera, read once from the robot link when the dialog is built.
class InfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InfoDialog(QWidget* parent);
    // Builds the dialog for a given information text; the robot link is not asked.
    InfoDialog(QWidget* parent, const QString& message);

private:
    void build(const RobotInfoText& info);
};
