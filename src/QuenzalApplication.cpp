#include "QuenzalApplication.h"

#include <QMessageBox>

QuenzalApplication::QuenzalApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationDisplayName(QString::fromUtf16(Title));
}

QuenzalApplication::~QuenzalApplication() = default;

bool QuenzalApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
}

void QuenzalApplication::ShowException(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, applicationDisplayName(),
                    ErrorBoxText(QString::fromUtf8(error.what())), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString QuenzalApplication::ErrorBoxText(const QString& message)
{
    // Compared as characters, not bytes: a message ending in a Chinese character or a full-width
    // full stop gets the full stop too.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}
