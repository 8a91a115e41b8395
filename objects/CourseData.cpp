/*
 * Hands out the addresses of the object's own slope and rating fields, so a caller can read or
 * write them by position; they are valid only while that object lives.
 */
#include "objects/CourseData.h"

std::array<double*, 16> CourseData::slopesAndRatings() {
    // The index is 8 for women, plus 4 for a rating, plus the tee: women's blue rating is 8 + 4 +
    // 2 = 14.
    return {&slopeMenWhiteTee,    &slopeMenYellowTee,    &slopeMenBlueTee,    &slopeMenRedTee,
            &ratingMenWhiteTee,   &ratingMenYellowTee,   &ratingMenBlueTee,   &ratingMenRedTee,
            &slopeWomenWhiteTee,  &slopeWomenYellowTee,  &slopeWomenBlueTee,  &slopeWomenRedTee,
            &ratingWomenWhiteTee, &ratingWomenYellowTee, &ratingWomenBlueTee, &ratingWomenRedTee};
}
