#include "platform/instance/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include "platform/instance/instance_lock.h"
#include "platform/instance/instance_socket.h"
#include "platform/windowing/foreground.h"

namespace platform {

namespace {

constexpr int kTimeoutMs = 2000;
// How long a start waits for a copy that holds the instance lock to begin listening.
constexpr int kLockWaits = 50;
constexpr int kLockWaitMs = 100;
// The running copy answers a start this long after it has taken it: a quit pressed before the start
// (a key goes through the engine before it reaches us) ends that copy first, and the start, left
// unanswered, then runs by itself.
constexpr int kSettleMs = 1000;
constexpr char kTaken = 'k';

QByteArray this_start() {
  QJsonArray args;
  for (const QString& argument : QCoreApplication::arguments()) args.append(argument);
  return QJsonDocument(QJsonObject{{QStringLiteral("args"), args},
                                   {QStringLiteral("cwd"), QDir::currentPath()}})
      .toJson(QJsonDocument::Compact);
}

enum class HandOver { Done, Ending, NoRunningCopy, StaleSocket, NotOurs };

HandOver hand_over(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kTimeoutMs)) {
    return socket.error() == QLocalSocket::ConnectionRefusedError ? HandOver::StaleSocket
                                                                  : HandOver::NoRunningCopy;
  }
  // The arguments and working folder of a start are for our own running copy only.
  if (!peer_is_this_user(socket.socketDescriptor())) {
    socket.abort();
    return HandOver::NotOurs;
  }
  let_running_copy_take_foreground(socket.socketDescriptor());
  socket.write(this_start() + '\n');
  socket.waitForBytesWritten(kTimeoutMs);
  // A copy that is ending closes the line without an answer. One too busy to answer in time
  // still takes the start when it can, as a copy that does not answer at all (an older one) does.
  const bool answered = socket.waitForReadyRead(kSettleMs + kTimeoutMs);
  if (!answered && socket.state() == QLocalSocket::UnconnectedState) return HandOver::Ending;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kTimeoutMs);
  return HandOver::Done;
}

}  // namespace

SingleInstance::SingleInstance(SecondInstanceHandler on_second_instance)
    : on_second_instance_(std::move(on_second_instance)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept_connection);
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const std::string& identifier,
                                                      SecondInstanceHandler on_second_instance) {
  std::unique_ptr<SingleInstance> instance(new SingleInstance(std::move(on_second_instance)));
  const std::optional<QString> name = instance_socket_name(identifier);
  if (!name) {
    qWarning("single instance: no private folder for the socket; running without a hand-over");
    return instance;
  }
  // Two tries: a copy starting at the same moment may win the name between our steps.
  int waits = 0;
  for (int attempt = 0; attempt < 2;) {
    const HandOver handed = hand_over(*name);
    if (handed == HandOver::Done) return nullptr;
    // The running copy is quitting: its socket goes with it, and this start takes its place.
    if (handed == HandOver::Ending) {
      qInfo("single instance: the running copy is ending; waiting to take its place");
      if (++waits == kLockWaits) break;
      QThread::msleep(kLockWaitMs);
      continue;
    }
    // A copy that holds the lock but does not listen yet is starting: hand this start to it soon.
    std::unique_ptr<InstanceLock> lock = InstanceLock::try_take(*name);
    if (!lock) {
      if (++waits == kLockWaits) break;
      QThread::msleep(kLockWaitMs);
      continue;
    }
    // A socket left by a copy that crashed refuses connections, and one that is not ours is not
    // trusted: remove it and take its place.
    if (handed == HandOver::StaleSocket || handed == HandOver::NotOurs) {
      QLocalServer::removeServer(*name);
    }
    if (instance->server_.listen(*name)) {
      instance->lock_ = std::move(lock);
      return instance;
    }
    ++attempt;
  }
  // Something that is not a socket of ours holds the name (a directory, say): this copy still
  // starts, only later starts cannot reach it.
  qWarning() << "single instance: cannot listen on" << *name << ":"
             << instance->server_.errorString() << "; running without a hand-over";
  return instance;
}

void SingleInstance::accept_connection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    if (!peer_is_this_user(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { take_start(*socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void SingleInstance::take_start(QLocalSocket& socket) {
  if (!socket.canReadLine()) return;  // the rest of the line is on its way
  disconnect(&socket, &QLocalSocket::readyRead, this, nullptr);
  const QJsonObject start = QJsonDocument::fromJson(socket.readLine()).object();
  std::vector<std::string> args;
  for (const auto& argument : start.value(QStringLiteral("args")).toArray()) {
    args.push_back(argument.toString().toStdString());
  }
  on_second_instance_(args, start.value(QStringLiteral("cwd")).toString().toStdString());
  // Ending before then closes the line (the socket goes with the server), and the start runs.
  QTimer::singleShot(kSettleMs, &socket, [&socket] {
    socket.write(&kTaken, 1);
    socket.disconnectFromServer();
  });
}

}  // namespace platform
