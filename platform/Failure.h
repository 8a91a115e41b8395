#pragma once

#include <QString>

// Why a statement or a web request ended without its result. Each ends once: with its
// result, or with one Failure.
struct Failure {
    enum class Kind {
        Statement,  // a database statement failed (message and details from the driver)
        NotSent,    // a request that could not be sent at all
        Network,    // no connection, refused or broken on the way
        HttpStatus, // an answer whose status is outside 200 to 299
        TimedOut,   // no whole answer within the time-out
        TooLarge,   // an answer larger than the size cap
        Refused,    // the body of an answer, taken as it arrived, could not be used
    };
    Kind kind = Kind::Network;
    QString message = {};
    QString details = {};
    int httpStatus = 0;
};
