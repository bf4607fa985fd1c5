#pragma once
// The title window shown while the program loads. Its button shows the loaders' progress
// and finally "Continue"; pressing it (whatever it says) unloads the window and sets
// TitleScreen_Continue, which the start-up waits for.
#include <QWidget>

class QLabel;
class QPushButton;

class TitleScreen : public QWidget {
    Q_OBJECT
public:
    explicit TitleScreen(QWidget* owner = nullptr);

    // Writes a text on the button in the given type size and repaints at once.
    void setButtonText(const QString& text, double pointSize = 0);

    void cmdOK_Click();

    QPushButton* cmdOK = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

signals:
    // The button was pressed (or the window closed): the start-up goes on.
    void continued();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool continued_ = false;
};
