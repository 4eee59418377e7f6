#!/usr/bin/env python3
"""Writes content/scenes/startup.json, the headless start-up scene: the dungeon hub with its
sixteen table slots and the start-up driver, and the screen controller with the 74 text slots
that the relabelling writes and the seven language options in widget slots 57 to 63 (languages
0 to 5 in slots 58 to 63; slot 57 repeats the language of slot 58). Run it after changing the
layout; `--check` exits with status 1 when the file is out of date."""
import os

from scene_file import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = ["00_units", "01_clips", "02_items", "03_levels", "04_unused", "05_skills", "06_sets",
          "07_lang1_zh-Hans", "08_order1", "09_order2", "10_order3", "11_order4", "12_lang5_en",
          "13_lang2-3_en", "14_lang4_en", "15_lang0_en"]
TEXT_SLOTS = 74
OPTION_LANGUAGES = {57: 0, 58: 0, 59: 1, 60: 2, 61: 3, 62: 4, 63: 5}


def scene():
    texts = [{"id": f"text{k}", "name": f"Text{k}", "components": [{"type": "Label"}]}
             for k in range(TEXT_SLOTS)]
    options = []
    for slot, language in OPTION_LANGUAGES.items():
        options.append({
            "id": f"option{slot}", "name": f"Language{slot}",
            "components": [{"type": "yuyan_shuxing",
                            "fields": {"leixing": language, "list": [f"tick{slot}"]}}],
            "children": [{"id": f"tick{slot}", "name": "Tick"}]})
    gezi = [None] * 64
    for slot in OPTION_LANGUAGES:
        gezi[slot] = f"option{slot}"
    return {
        "format": 1,
        "comment": "Headless start-up: loads the tables, the records and the translation, prints the table "
                   "sizes and the title, then quits. Written by generate_startup.py.",
        "objects": [
            {"id": "hub", "name": "Hub", "kept": True,
             "components": [
                 {"type": "jingtougenzong",
                  "fields": {"donghua_peibiao": [f"tables/dungeon/{t}.tsv" for t in TABLES]}},
                 {"type": "DataStartup", "fields": {"biaoti_hang": 336, "quit_after_start": True}}]},
            {"id": "screens", "name": "Screens",
             # Disabled: this report loads only the data, so the controller's own start (the
             # whole dungeon start-up) must not run; it still registers when created.
             "components": [{"type": "jiemian_kongzhi", "enabled": False,
                             "fields": {"gezi": gezi, "text_ui": [f"text{k}" for k in range(TEXT_SLOTS)]}}],
             "children": texts + options},
        ],
    }


def main():
    write_or_check(scene(), os.path.join(HERE, "startup.json"))


if __name__ == "__main__":
    main()
