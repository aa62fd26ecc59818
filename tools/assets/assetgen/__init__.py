"""Generator of the game's assets: pictures, particle files, sounds and the font."""
