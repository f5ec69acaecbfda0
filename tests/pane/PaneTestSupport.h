#ifndef QUENZAL_TESTS_PANE_PANETESTSUPPORT_H
#define QUENZAL_TESTS_PANE_PANETESTSUPPORT_H

// What the pane tests share: the companion site's page titles, addresses, and a server that
// accepts a request and never answers it, to hold a page in the loading state.

#include "companion/companion_page.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <string>

namespace panetest {

// The engine is slow to start, above all on a loaded machine.
constexpr int EngineTimeoutMs = 60'000;

inline const QString StartTitle = QStringLiteral("Quenzal · 欢迎");
inline const QString NegativeWorthTitle = QStringLiteral("Quenzal · 先别难过");
inline const QString AnswerYTitle = QStringLiteral("Quenzal · 本领与习惯");
inline const QString AnswerXTitle = QStringLiteral("Quenzal · 性格与相处");
inline const QString NotFoundTitle = QStringLiteral("Quenzal · 页面没有找到");

inline QString siteBase()
{
    return QString::fromUtf8(companion::SiteBase.data(),
                             static_cast<qsizetype>(companion::SiteBase.size()));
}

inline QString pageAddress(companion::ActionCode code)
{
    return QString::fromStdString(companion::CompanionPageAddress(code));
}

// The program serves the site itself only under a scheme of its own; a build pointed at a real
// web site has nothing of ours to check.
inline bool siteIsServedByProgram()
{
    const QString scheme = QUrl(siteBase()).scheme();
    return !scheme.isEmpty() && scheme != QLatin1String("http") && scheme != QLatin1String("https");
}

class SilentServer final : public QTcpServer
{
public:
    SilentServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                m_sockets.append(socket);
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { m_received += socket->readAll(); });
            }
        });
    }

    QString address(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

    // True once a request for the path has arrived.
    bool received(const QString& path) const
    {
        return m_received.contains(QByteArrayLiteral("GET ") + path.toUtf8() + ' ');
    }

private:
    QList<QPointer<QTcpSocket>> m_sockets;
    QByteArray m_received;
};

} // namespace panetest

#endif // QUENZAL_TESTS_PANE_PANETESTSUPPORT_H
