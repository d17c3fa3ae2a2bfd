/*
 * Sends every message through one process-wide slot: Besked calls whatever handler
 * SetBeskedHandler last stored, with standard error as the fallback.
 */
#include "engine/text/besked.h"

#include "engine/text/textwithnumber.h"

#include <cstdio>

namespace {

void WriteToStderr(const QString& s)
{
    const QByteArray text = s.toUtf8();
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
}

BeskedHandler& CurrentHandler()
{
    // Built on first use, so a message sent during static initialisation already finds a handler.
    static BeskedHandler handler = WriteToStderr;
    return handler;
}

}  // namespace

BeskedHandler SetBeskedHandler(BeskedHandler handler)
{
    if (!handler)
        handler = WriteToStderr;
    // The move leaves the slot unspecified until the next line refills it.
    BeskedHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void Besked(const QString& s)
{
    // A copy, so a handler that installs another handler while it runs stays alive.
    const BeskedHandler handler = CurrentHandler();
    handler(s);
}

void BeskedTal(const QString& s, Integer n)
{
    Besked(TekstMedTal(s, n));
}
