/*
 * Makes one process per user and identifier listen on a local socket, and turns later starts into
 * messages to it. A start first acts as a client and tries to hand itself over; it listens under
 * the name only when that fails. The message is one compact JSON object with the arguments and
 * working directory. It has no length field: the closing of the connection marks its end, and only
 * then does the listening side read it and call its handler.
 */
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <stdexcept>

namespace platform {

namespace {

constexpr int kTimeoutMs = 2000;

// The socket name of this program for this user.
QString server_name(const std::string& identifier) {
  // USERNAME counts only when USER is unset; the home folder's name stands in when the result is
  // empty.
  QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
  if (user.isEmpty()) user = QDir::home().dirName();
  return QString::fromStdString(identifier) + QStringLiteral("-instance-") + user;
}

QByteArray this_start() {
  QJsonArray args;
  for (const QString& argument : QCoreApplication::arguments()) args.append(argument);
  return QJsonDocument(QJsonObject{{QStringLiteral("args"), args},
                                   {QStringLiteral("cwd"), QDir::currentPath()}})
      .toJson(QJsonDocument::Compact);
}

enum class HandOver { Done, NoRunningCopy, StaleSocket };

HandOver hand_over(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kTimeoutMs)) {
    // A refusal means the socket exists but nobody listens on it. Other failures, a timeout
    // included, count as no running copy, and the name is then left alone.
    return socket.error() == QLocalSocket::ConnectionRefusedError ? HandOver::StaleSocket
                                                                  : HandOver::NoRunningCopy;
  }
  socket.write(this_start());
  // write only queues the bytes, so they are pushed out here without relying on a running event
  // loop.
  socket.waitForBytesWritten(kTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kTimeoutMs);
  return HandOver::Done;
}

}  // namespace

SingleInstance::SingleInstance(SecondInstanceHandler on_second_instance)
    : on_second_instance_(std::move(on_second_instance)) {
  // Limits the socket to the same user; it has to be set before listen to take effect.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept_connection);
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const std::string& identifier,
                                                      SecondInstanceHandler on_second_instance) {
  const QString name = server_name(identifier);
  std::unique_ptr<SingleInstance> instance(new SingleInstance(std::move(on_second_instance)));
  // Two tries: a copy starting at the same moment may win the name between our steps.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const HandOver handed = hand_over(name);
    if (handed == HandOver::Done) return nullptr;
    // A socket left by a copy that crashed refuses connections; remove it and take its place.
    if (handed == HandOver::StaleSocket) QLocalServer::removeServer(name);
    // If another copy took the name after hand_over, listening fails and the next round hands this
    // start to that copy.
    if (instance->server_.listen(name)) return instance;
  }
  throw std::runtime_error("single instance: cannot listen on " + name.toStdString() + ": " +
                           instance->server_.errorString().toStdString());
}

void SingleInstance::accept_connection() {
  // Several connections may be waiting by the time the signal is handled, so the queue is emptied.
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      // Text that is not a JSON object gives an empty one, so the handler then gets no arguments
      // and an empty directory.
      const QJsonObject start = QJsonDocument::fromJson(socket->readAll()).object();
      socket->deleteLater();
      std::vector<std::string> args;
      for (const auto& argument : start.value(QStringLiteral("args")).toArray()) {
        args.push_back(argument.toString().toStdString());
      }
      on_second_instance_(args, start.value(QStringLiteral("cwd")).toString().toStdString());
    });
  }
}

}  // namespace platform
