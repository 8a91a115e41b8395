#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// Writes the ";"-separated course record that the app's course loader reads, from one
// course of data/courses.json.
//
// Layout (keys and values alternate, a ";" after the last value too):
//   C1 name; C2 town; C3 country; CU web address; C4 owner ("Public" or a subscriber);
//   C5 hole count (token 11); C6 unit "m";
//   per hole h (from 0), k = 10 + 10h: Ck par; Ck+1 stroke index; Ck+2 .. Ck+5 the hole's
//   length from the yellow, white, red and blue tee;
//   CRMY, CSMY, CRMW, CSMW, CRMR, CSMR, CRMB, CSMB, then the same eight for women (CRWY ..
//   CSWB): rating and slope per tee;
//   CGCOOCNT point count; then CGCOO and one coordinate record per point.
// A coordinate record joins its fields with "{":
//   CCH{hole from 0{CCOB{object{CCOO{on object{CCSF{side{CCDE{description{CCCO{position
// and the position joins its pieces with "§": CCNS§N|S§CCLA§lat§CCEW§E|W§CCLO§long, with
// the latitude and longitude unsigned and their hemisphere letters giving the sign.
// The app takes the first "l." off the object, on-object, side and description of a point,
// so each of them that is not empty carries an "l." in front: a description such as
// "Blind hill. Aim at the post" reaches the app as it is written.
namespace CourseRecord {

std::optional<QString> fromJson(const QJsonObject& course, QString* error);

} // namespace CourseRecord
