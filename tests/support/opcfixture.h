/*
 * Gives tests of the OPC client an exchange with no real server behind it. The exchange keeps its
 * whole state in a Shared record that the fixture also holds, so a test can fill in servers and
 * values first and look at writes and close calls afterwards. exchange() needs the client that
 * SetUp creates, so it belongs in the test body.
 */
#pragma once

#include "opcclient.h"
#include "opcexchange.h"

#include <gtest/gtest.h>

#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

// An exchange that serves fixed servers and port values and records what is written.
struct RecordingExchange : OpcExchange
{
    // Owned by both the exchange and the fixture, so the reference exchange() returns stays valid
    // when the client drops its exchange.
    struct Shared
    {
        QStringList servers;
        QMap<int, int> values;
        QList<QPair<int, int>> writes;
        QString connectedServer;
        int closeCalls = 0;
    };

    explicit RecordingExchange(std::shared_ptr<Shared> s) : shared(std::move(s)) {}

    QStringList scanForServers() const override { return shared->servers; }
    bool connectTo(const QString& server) override
    {
        // A name not in the list leaves an earlier connection as it was.
        if (!shared->servers.contains(server))
            return false;
        shared->connectedServer = server;
        return true;
    }
    void close() override
    {
        ++shared->closeCalls;
        shared->connectedServer.clear();
    }
    bool isConnected() const override { return !shared->connectedServer.isEmpty(); }
    QString server() const override { return shared->connectedServer; }
    // A port with no entry reads as 0.
    int value(int portId) const override { return shared->values.value(portId); }
    bool setValue(int portId, int value) override
    {
        shared->writes.append({portId, value});
        return true;
    }

    std::shared_ptr<Shared> shared;
};

// A fresh client for each test, as main creates it; exchange() swaps in the recording exchange.
class OpcClientTest : public ::testing::Test
{
protected:
    void SetUp() override { OPCClient::init(); }
    void TearDown() override { OPCClient::deinit(); }

    OPCClient& client() { return OPCClient::singleton(); }
    RecordingExchange::Shared& exchange(QStringList servers = {})
    {
        auto shared = std::make_shared<RecordingExchange::Shared>();
        shared->servers = std::move(servers);
        client().setExchange(std::make_unique<RecordingExchange>(shared));
        m_shared = shared;
        return *shared;
    }

private:
    std::shared_ptr<RecordingExchange::Shared> m_shared;
};
