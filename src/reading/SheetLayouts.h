// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetGeometry.h"

#include <array>
#include <span>

// The printed answer sheets' bubble grids: bubble centres in percent of the sheet rectangle's
// width (columns) and height (rows), one layout per form type. The reader samples at these
// places and the printed forms are drawn from the same numbers, so the two cannot drift apart.
//
// Rows are numbered from the top: the student number's digit d lies in row d + 1, the booklet
// bubbles in row 25 under number columns 4-7, and question q of an answer block in row q.

struct SheetLayout {
    FormType formType;
    std::span<const double, 10> numberColumns;           // student number, left to right
    std::span<const double, 4> bookletColumns;           // booklet A-D (the number's columns 4-7)
    std::span<const std::array<double, 5>> answerBlocks; // 25 questions each, options A-E
    std::span<const double, 25> rows;
};

namespace SheetLayouts {

inline constexpr int digitRows = 10;  // rows 1-10
inline constexpr int bookletRow = 24; // row 25, counted from 0
inline constexpr int blockQuestions = 25;

// 25 questions: one answer block.
inline constexpr std::array<double, 10> numberColumns25 = {4.587,  10.55,  16.514, 22.936, 28.899,
                                                           34.862, 40.826, 46.789, 52.752, 58.716};
inline constexpr std::array<double, 4> bookletColumns25 = {22.936, 28.899, 34.862, 40.826};
inline constexpr std::array<std::array<double, 5>, 1> answerBlocks25 = {{
    {71.101, 77.064, 83.486, 89.45, 95.872},
}};
inline constexpr std::array<double, 25> rows25 = {
    3.264,  7.122,  10.979, 15.134, 18.991, 22.849, 27.003, 30.861, 34.718, 38.872, 42.73,  46.588, 50.445,
    54.303, 58.457, 62.315, 66.469, 70.326, 74.184, 78.042, 81.899, 86.053, 89.911, 93.769, 97.923};

// 50 questions: two answer blocks.
inline constexpr std::array<double, 10> numberColumns50 = {3.367,  7.744,  12.121, 16.498, 21.212,
                                                           25.589, 30.303, 34.343, 39.057, 43.434};
inline constexpr std::array<double, 4> bookletColumns50 = {16.498, 21.212, 25.589, 30.303};
inline constexpr std::array<std::array<double, 5>, 2> answerBlocks50 = {{
    {51.852, 56.566, 60.943, 65.32, 70.034},
    {78.788, 83.502, 87.879, 92.256, 96.97},
}};
inline constexpr std::array<double, 25> rows50 = {
    3.274,  7.143,  11.31, 15.179, 19.048, 23.214, 27.083, 30.952, 34.821, 38.69,  42.857, 46.726, 50.595,
    54.762, 58.631, 62.5,  66.369, 70.238, 74.107, 78.274, 82.143, 86.31,  90.179, 94.048, 97.917};

// 100 questions: four answer blocks.
inline constexpr std::array<double, 10> numberColumns100 = {2.188,  5.033,  7.877,  10.722, 13.567,
                                                            16.411, 19.475, 22.319, 25.164, 28.009};
inline constexpr std::array<double, 4> bookletColumns100 = {10.722, 13.567, 16.411, 19.475};
inline constexpr std::array<std::array<double, 5>, 4> answerBlocks100 = {{
    {33.917, 36.761, 39.606, 42.451, 45.295},
    {50.985, 53.829, 56.893, 59.737, 62.582},
    {68.49, 71.335, 74.179, 77.243, 79.869},
    {85.777, 88.84, 91.685, 94.748, 97.593},
}};
inline constexpr std::array<double, 25> rows100 = {
    2.985,  7.164,  11.045, 14.925, 18.806, 22.985, 26.567, 30.746, 34.627, 38.806, 42.687, 46.567, 50.448,
    54.627, 58.507, 62.388, 66.269, 70.149, 74.328, 78.209, 82.09,  86.269, 90.149, 94.03,  97.91};

inline constexpr SheetLayout layout25{FormType::Form25, numberColumns25, bookletColumns25, answerBlocks25,
                                      rows25};
inline constexpr SheetLayout layout50{FormType::Form50, numberColumns50, bookletColumns50, answerBlocks50,
                                      rows50};
inline constexpr SheetLayout layout100{FormType::Form100, numberColumns100, bookletColumns100,
                                       answerBlocks100, rows100};

// The layout of a form type; nullptr for FormType::None.
constexpr const SheetLayout* layoutFor(FormType type)
{
    switch (type) {
    case FormType::Form25:
        return &layout25;
    case FormType::Form50:
        return &layout50;
    case FormType::Form100:
        return &layout100;
    case FormType::None:
        break;
    }
    return nullptr;
}

} // namespace SheetLayouts
