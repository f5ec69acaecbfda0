#ifndef QUENZAL_PANE_COMPANIONPANE_H
#define QUENZAL_PANE_COMPANIONPANE_H

#include <QString>
#include <QWidget>

// The browser pane beside the questionnaire. It is the only code that knows about the browser
// engine; the form only asks it to show an address.
class CompanionPane : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanionPane)

public:
    explicit CompanionPane(QWidget* parent = nullptr);
    ~CompanionPane() override;

    // Sends the pane to an address. Replaces any navigation still in progress; the same address
    // again is navigated again.
    void Navigate(const QString& address);

    // The address the pane was last asked to show (empty before the first request).
    QString requestedAddress() const { return m_requestedAddress; }

signals:
    // Emitted by every Navigate() call, before the page loads.
    void navigationRequested(const QString& address);

private:
    QString m_requestedAddress;
};

#endif // QUENZAL_PANE_COMPANIONPANE_H
