// A player record from the portal: read, and what the app would send back for it.
#include "FuzzInput.h"

#include "rules/NumberText.h"
#include "rules/PlayerRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString record = fuzzText(data, size);
    const std::optional<PlayerRecord::Player> player = PlayerRecord::read(record);
    if (!player) return 0;
    FUZZ_CHECK(!player->firstName.trimmed().isEmpty() || !player->lastName.trimmed().isEmpty());
    FUZZ_CHECK(player->rowValues().size() == 7);
    FUZZ_CHECK(player->name() == player->firstName + QLatin1Char(' ') + player->lastName);
    for (const QString& value :
         {player->firstName, player->lastName, player->gender, player->email, player->phone})
        FUZZ_CHECK(!value.contains(QLatin1Char(';')));

    // Sent back as the editor would send it, the record reads as the same player.
    const std::optional<PlayerRecord::Player> again =
        PlayerRecord::read(PlayerRecord::build(*player));
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->firstName == player->firstName && again->lastName == player->lastName &&
               again->gender == player->gender && again->email == player->email &&
               again->phone == player->phone);
    (void)NumberText::wholeNumber(player->hcp);
    return 0;
}
