#include "data/SessionLink.h"

#include "data/db/DbTypes.h"

namespace {
// The one session link of the process: the data layer cannot name the session that owns it, so the
// session installs itself here when it is made.
SessionLink* g_session = nullptr;
}

SessionLink* SessionLink::current()
{
    return g_session;
}

void SessionLink::install(SessionLink* session)
{
    g_session = session;
}

SessionLink& requireSession()
{
    if (!g_session)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("Oturum modülü yok"));
    return *g_session;
}

TNovartaDB* sessionConnection()
{
    return g_session ? g_session->companyDatabase() : nullptr;
}
