"""make_sprites.py -- writes every sprite file of both skins under assets/sprites/.

    python3 tools/art/make_sprites.py [only-this-file ...]
"""
import importlib
import importlib.util
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from px import write_sprite_file  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites'))


def main():
    import skin1_tiles
    modules = [('skin1', skin1_tiles)]
    for extra in ('skin1_chars', 'skin1_ui', 'skin2_tiles', 'skin2_chars', 'skin2_ui', 'effects'):
        if importlib.util.find_spec(extra):
            modules.append((extra.split('_')[0], importlib.import_module(extra)))
    only = set(sys.argv[1:])
    for folder, mod in modules:
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
        for name, (header, sheets) in mod.sheets().items():
            if only and name not in only and folder + '/' + name not in only:
                continue
            path = os.path.join(ROOT, folder, name + '.sprite')
            os.makedirs(os.path.dirname(path), exist_ok=True)
            write_sprite_file(path, header, sheets)
            print('wrote', os.path.relpath(path, ROOT))


if __name__ == '__main__':
    main()
