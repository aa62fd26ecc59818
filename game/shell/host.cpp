/*
 * Keeps the current host in an atomic pointer, without owning it.
 */
#include "game/shell/host.h"

#include <atomic>

namespace plumtoddle {

namespace {
std::atomic<Host*> g_host{nullptr};
}  // namespace

void setHost(Host* host) { g_host.store(host); }
Host* currentHost() { return g_host.load(); }

}  // namespace plumtoddle
