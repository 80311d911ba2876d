// Network costs: the decoder's throughput and a relay round trip on loopback (the avatars' traffic and
// frame: OnlineBench.cpp). Run: make bench
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/net/MessageDecoder.h"
#include "engine/net/MessageEncoder.h"
#include "engine/net/PoseQuantiser.h"
#include "engine/net/RelayConnection.h"
#include "engine/net/ServiceHost.h"
#include "engine/net/ServicesClient.h"

namespace {

// Encoding happens once, before the timed loop, so only decoding is measured. One decoder serves
// all iterations.
void BM_DecodeMessages(benchmark::State& state) {
    using namespace engine;
    const std::vector<std::vector<std::uint8_t>> messages{
        MessageEncoder::Encode(ObjectStateMessage{
            7,
            10,
            {{0, *PoseQuantiser::Quantise(Vec3(1, 2, 3), Quat(1, 0, 0, 0))},
             {1, *PoseQuantiser::Quantise(Vec3(1, 3, 3), glm::normalize(Quat(0.9f, 0.1f, 0.2f, 0.3f)))}},
            {{0, {{0, 0.5f}, {1, 1.0f}}}}}),
        MessageEncoder::Encode(DeliveredMessage{3, std::vector<std::uint8_t>(45, 1)}),
        MessageEncoder::Encode(SpawnMessage{7, 3, "Avatar"}),
    };
    MessageDecoder decoder;
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const auto& m : messages) {
            // Keeps the compiler from dropping a decode whose result nobody uses.
            benchmark::DoNotOptimize(decoder.Decode(m));
            bytes += m.size();
        }
    // An item is one message, not one pass over the list: 1000 iterations count as 3000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * messages.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DecodeMessages);

// One payload from a client through the relay to the host and back, polling both ends.
void BM_RelayRoundTrip(benchmark::State& state) {
    using namespace engine;
    ServiceHost services;
    // Port 0 lets the system pick a free one, which the clients then read from Port().
    services.Start("127.0.0.1", 0);
    ServicesClient hostClient("127.0.0.1", services.Port()), joiner("127.0.0.1", services.Port());
    hostClient.Initialize("benchhst");
    hostClient.SignInAnonymously();
    joiner.Initialize("benchjnr");
    joiner.SignInAnonymously();
    const Allocation a = hostClient.CreateAllocation(2);
    // The join code comes from the host's allocation, so this must follow CreateAllocation.
    const JoinAllocation j = joiner.JoinByCode(hostClient.GetJoinCode(a.allocationId));
    RelayConnection host, client;
    // The host leaves empty the field in which the client passes the host's connection data.
    host.Connect(
        {a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key, a.connectionData, {}, false});
    client.Connect({j.relayServer.ipV4, j.relayServer.port, j.allocationIdBytes, j.key, j.connectionData,
                    j.hostConnectionData, false});
    // One thread drives both ends, so they are polled in turn until both are connected. None of
    // this setup is timed.
    while (host.GetState() != RelayConnection::State::Connected ||
           client.GetState() != RelayConnection::State::Connected) {
        host.Poll();
        client.Poll();
    }
    const std::vector<std::uint8_t> payload(45, 7);
    for (auto _ : state) {
        client.Send(client.HostConnectionId(), payload, true);
        bool back = false;
        while (!back) {
            // The host sends each payload back to the peer it came from. Other events are ignored,
            // and the trip ends when the client sees data.
            for (const auto& e : host.Poll())
                if (e.kind == RelayConnection::Event::Kind::Data) host.Send(e.peer, e.payload, true);
            for (const auto& e : client.Poll())
                back |= e.kind == RelayConnection::Event::Kind::Data;
        }
    }
}
// Measured in wall-clock time, because the relay's share of the trip is not in this thread's CPU
// time.
BENCHMARK(BM_RelayRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

