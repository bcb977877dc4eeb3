/*
 * Returns the build-stamped version unless a non-empty override was set.
 */
#include "Version.h"

namespace sys {

namespace {
QString s_override;
}

QString programVersion()
{
    return s_override.isEmpty() ? QStringLiteral(QZMOX_VERSION) : s_override;
}

void setProgramVersionOverride(const QString &version)
{
    s_override = version;
}

} // namespace sys
