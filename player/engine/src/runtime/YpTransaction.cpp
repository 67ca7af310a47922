/*
 * Ties the life of the gate that waiters block on to the transaction that owns it.
 */
#include <playercore/YpTransaction.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpHostServices.h>

#include <portthread/KqrGateLock.h>

YpTransaction::YpTransaction() = default;

YpTransaction::~YpTransaction() { delete gate_; }

YpExecutionContext::~YpExecutionContext() = default;
YpHostServices::~YpHostServices() = default;
