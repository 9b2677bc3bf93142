#pragma once
// A web site on the loopback interface for windows that fetch pages: each request's path is
// kept, and answered with the body of the first page whose path it starts with (an empty body
// when none).
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class LoopbackWeb : public QObject {
public:
    explicit LoopbackWeb(QList<QPair<QByteArray, QByteArray>> pages) : m_pages(std::move(pages)) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QList<QByteArray> paths;

private:
    void answer(QTcpSocket* socket) {
        const QByteArray path = socket->readAll().split(' ').value(1);
        paths << path;
        QByteArray body;
        for (const auto& page : m_pages)
            if (path.startsWith(page.first)) {
                body = page.second;
                break;
            }
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
    QList<QPair<QByteArray, QByteArray>> m_pages;
};

// A loopback port that refuses every connection, held for the test's life: bound but never
// listening, so no other program on the machine takes it meanwhile (a port closed again may be).
class RefusingPort {
public:
    RefusingPort() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (m_fd >= 0) ::close(m_fd);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    // 0 when no port could be had.
    quint16 port() const { return m_port; }

private:
    int m_fd;
    quint16 m_port = 0;
};
