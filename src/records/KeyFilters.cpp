/*
 * Filters for telephone and post code keys; only ASCII letters and digits count, so accented
 * letters and the digits of other scripts are refused.
 */
#include "records/KeyFilters.h"

namespace kelvane {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool IsTelephoneCharacter(QChar c)
{
    return isAsciiDigit(c) || c == u' ' || c == u'-';
}

bool IsPostCodeCharacter(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u' ';
}

} // namespace kelvane
