// Track 1 of examples/demo.seq, as the tests of every layer expect it: its bytes, and each line of
// its listing with the offset and bytes of its event.
#pragma once

#include <cstdint>

// F0 00 | 05 | 83 3C 40 | 10 | F5 | FC 12 | 01 30 | C1 05 3C 64 | C1 05 BC | FA 3C 10 | FB 07 64 |
// 01 (short: F2 follows) | F2
inline constexpr std::uint8_t kDemoTrack1Bytes[]
    = {0xF0, 0x00, 0x05, 0x83, 0x3C, 0x40, 0x10, 0xF5, 0xFC, 0x12, 0x01, 0x30, 0xC1, 0x05, 0x3C,
        0x64, 0xC1, 0x05, 0xBC, 0xFA, 0x3C, 0x10, 0xFB, 0x07, 0x64, 0x01, 0xF2};

struct DemoLine
{
    const char *text;
    const char *tip; // the event's offset and bytes
};

inline constexpr DemoLine kDemoTrack1[] = {
    {"--------(TRACK START)--------", "0000  F0 00"},
    {" Short Time: 005", "0002  05"},
    {" ShortNote Duration(HEX): 03   NoteNumber(HEX):3C   Velocity:064", "0003  83 3C 40"},
    {" Short Time: 016", "0006  10"},
    {"-----------(MEAS)------------", "0007  F5"},
    {" ProgramChange(HEX): FC   Number(HEX):12", "0008  FC 12"},
    {" Long Time: 0176", "000A  01 30"},
    {" LongNote Duration(HEX): 085   NoteNumber(HEX):3C   Velocity:100", "000C  C1 05 3C 64"},
    {" LongNote40 Duration(HEX): 085   NoteNumber:3C", "0010  C1 05 BC"},
    {" PolyphonicAfterTouch(HEX): FA   NoteNumber(HEX):3C   Velocity(HEX):10", "0013  FA 3C 10"},
    {" ControlChange(HEX): FB   Control(HEX):07   Velocity(HEX):64", "0016  FB 07 64"},
    {" Short Time: 001", "0019  01"},
    {"---------(TRACK END)---------", "001A  F2"},
};
